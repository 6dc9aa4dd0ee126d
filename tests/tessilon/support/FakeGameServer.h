#pragma once

#include "platform/backend/MemoryBackend.h"

namespace tessilon::test {

/// What the game backend's cloud code does for the game (tools/backend/cloud),
/// for the in-memory server of the unit tests: matches made only by accepting a
/// challenge, results booked once by the server, matches closed by their owner,
/// players found by their whole address. The drop rules themselves are not
/// checked here (the real server's test does that).
void installGameServer(platform::backend::MemoryBackend::Store& store);

/// Stores the record as the server itself does (a match is made by the server,
/// never saved new by a client), owned by `ownerId`, at the server's time now.
void storeAsServer(platform::backend::MemoryBackend::Store& store, platform::backend::Entity& record,
                   const std::string& ownerId);

}  // namespace tessilon::test
