#include "tessilon/Version.h"
