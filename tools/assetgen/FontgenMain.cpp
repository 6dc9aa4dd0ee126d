// Rasterises a TrueType font into a bitmap font (PNG page + AngelCode .fnt).
//
//   tessilon_fontgen --ttf <font.ttf> --name <face> --size <px> --color <rrggbb> --out <dir> [--text
//   <file>]... [--page-of <face>]
// Every character of the --text files is included besides ASCII and Latin-1. With
// --page-of the glyphs are those of the white page of that face (made from the same
// arguments), tinted in the colour: only the .fnt is written.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FontRasterizer.h"

using namespace tessilon::tools::assetgen;

int main(int argc, char** argv) {
  FontRasterizer::Options options;
  std::string out;
  std::vector<std::string> texts;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--ttf")
      options.ttf = value;
    else if (flag == "--name")
      options.face = value;
    else if (flag == "--size")
      options.size = std::atoi(value.c_str());
    else if (flag == "--color")
      options.color = Color::hex(static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 16)));
    else if (flag == "--out")
      out = value;
    else if (flag == "--text")
      texts.push_back(value);
    else if (flag == "--page-of")
      options.pageOf = value;
  }
  if (options.ttf.empty() || options.face.empty() || out.empty() || options.size <= 0) {
    std::cerr << "usage: tessilon_fontgen --ttf <font> --name <face> --size <px> --color <rrggbb> --out "
                 "<dir> [--text <file>]\n";
    return 2;
  }
  for (const std::string& file : texts) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    options.chars += FontRasterizer::decodeUtf8(text.str());
  }
  std::string error;
  if (!FontRasterizer::generate(options, out, error)) {
    std::cerr << "fontgen: " << error << "\n";
    return 1;
  }
  return 0;
}
