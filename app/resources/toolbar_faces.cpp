/*
 * Builds the raised and pressed faces of the tool-bar buttons from character maps.
 * ToolBarButtonFaces looks up the glyph by control name and has face() draw it twice on a silver
 * ground, once for each state. The glyph table is built on the first lookup and shared afterwards,
 * while the pictures are drawn anew on each call.
 */
#include <map>
#include <string>

#include "app/resources/pictures.h"
#include "app/resources/pixel_art.h"
#include "platform/gdi/bitmap_files.h"

namespace app {

namespace {

// The tool-bar test expects these sizes of the buttons' pictures, and button sizes of 360 by 330
// twips to match, so a change here has to be made there as well.
constexpr int FaceWidth = 24;
constexpr int FaceHeight = 22;
// Four bits a pixel hold sixteen colours, enough for the palette that the map characters choose
// from.
constexpr int ColourBits = 4;

using Glyph = std::vector<const char*>;

// The subjects of the buttons, 16 x 16, drawn on the button's face.
const std::map<std::string, Glyph, std::less<>>& glyphs() {
  // The keys must equal the control names exactly, as an unmatched name gets no picture. The
  // std::less<> comparison lets find take a string_view without building a string. Glyphs may have
  // fewer than 16 rows, here 12 to 15; they are placed from the top, so blank first rows serve to
  // lower a drawing.
  static const std::map<std::string, Glyph, std::less<>> table = {
      {"cmdNewFile",
       {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkwwk...", "..kwwwwwwkkkkk..",
        "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk.."}},
      {"cmdFileOpen",
       {"................", "..........kkk...", ".........k...k.k", "..............kk", ".kkk.........kkk",
        "kYwYkkkkkkk.....", "kwYwYwYwYwk.....", "kYwYwYwYwYk.....", "kwYwkkkkkkkkkkk.", "kYwkyyyyyyyyyk..",
        "kwkyyyyyyyyyk...", "kYkyyyyyyyyyk...", "kkyyyyyyyyyk....", "kkkkkkkkkkk....."}},
      {"cmdFileSave",
       {".kkkkkkkkkkkkkk.", ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.",
        ".kbkwwwwwwwwkbk.", ".kbbkkkkkkkkbbk.", ".kbbbbbbbbbbbbk.", ".kbbkkkkkkkkbbk.", ".kbbksskkkskbbk.",
        ".kbbksskkkskbbk.", ".kbbksskkkskbbk.", "..kkkkkkkkkkkkk."}},
      {"cmdFileListLoad",
       {"......kkkkkkkkk.", "......kwwwwwwwk.", "......kwwBBBwwk.", "......kwwBBBwwk.", "......kwwwwwwwk.",
        "...kk.kwGGGGGwk.", "..kYYkkwGGGGGwk.", "..kYYkkkkkkkkkk.", ".kkYYkkk........", "kYYYYYYYk.......",
        "kYYYYYYYYk......", "kYYYYYYYYk......", ".kYYYYYYk.......", "..kYYYYk........", "..kkkkkk........"}},
      {"cmdFileListDelete",
       {"..kkkkkkkkkk....", "..kwwwwwwwwk....", "..kwwwwwwwwk....", "..kwddwdwwwk....", "..kwwwwwwwwk....",
        "..kwdwddwwwk....", "..kwwwwwwkkkk...", "..kwdddwkMMMMk..", "..kwwwwkMMMMMMk.", "..kwwwkMMMMMMk..",
        "..kwwkwkMMMMk...", "..kwkwwwkMMk....", "..kkwwwwwkk.....", "..kkkkkkkk......"}},
      {"cmdIndicatePaste",
       {"kkkkkkkkkkkkkkkk", "kyyyyyyyyyyyyyyk", "kykkkkkkkkkkkkyk", "kykCCCCCCCCYYkyk", "kykCCCCCCCCYYkyk",
        "kykCCCCCCCCCCkyk", "kykCCCgCCCCCCkyk", "kykCCgggCCCCCkyk", "kykCgggggCCgCkyk", "kykggggggggggkyk",
        "kykggggggggggkyk", "kykkkkkkkkkkkkyk", "kyyyyyyyyyyyyyyk", "kkkkkkkkkkkkkkkk"}},
      {"cmdIndicateRemove",
       {"..kkkkkkkkkk....", "..kwwwwwwwwk....", "..kwwwwwwwwk....", "..kwwwwwwwwk....", "..kwwwwwwwwk....",
        "..kwwwwwwwwk....", "..kwwwwwwwkk....", "..kwwwwwwksk....", "..kwwwwwksskk...", "..kwwwwksssswk..",
        "..kwwwkssssswk..", "..kwwkssssssk...", "..kwkssssskk....", "..kkkkkkkk......"}},
      {"cmdIndicatePrev",
       {"................", "..........k.....", ".........kk.....", "........kBk.....", ".......kBBk.....",
        "......kBBBk.....", ".....kBBBBk.....", "....kBBBBBk.....", ".....kBBBBk.....", "......kBBBk.....",
        ".......kBBk.....", "........kBk.....", ".........kk.....", "..........k....."}},
      {"cmdIndicateNext",
       {"................", ".....k..........", ".....kk.........", ".....kBk........", ".....kBBk.......",
        ".....kBBBk......", ".....kBBBBk.....", ".....kBBBBBk....", ".....kBBBBk.....", ".....kBBBk......",
        ".....kBBk.......", ".....kBk........", ".....kk.........", ".....k.........."}},
      {"optIndicateCenter",
       {"kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk",
        "kwwwwkkkkkkwwwwk", "kwwwwkRRRRkwwwwk", "kwwwwkRRRRkwwwwk", "kwwwwkRRRRkwwwwk", "kwwwwkkkkkkwwwwk",
        "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk"}},
      {"optIndicateTile",
       {"kkkkkkkkkkkkkkkk", "kRRRkRRRkRRRkRRk", "kRRRkRRRkRRRkRRk", "kkkkkkkkkkkkkkkk", "kRRRkRRRkRRRkRRk",
        "kRRRkRRRkRRRkRRk", "kkkkkkkkkkkkkkkk", "kRRRkRRRkRRRkRRk", "kRRRkRRRkRRRkRRk", "kkkkkkkkkkkkkkkk",
        "kRRRkRRRkRRRkRRk", "kRRRkRRRkRRRkRRk", "kkkkkkkkkkkkkkkk"}},
      // The four scaling modes in the style of centre and tile: the screen's
      // frame, the picture in red, what a mode cuts off in dark red.
      {"optIndicateFill",
       {"................", "..kkkkkkkkkkkk..", "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr",
        "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr",
        "rrkRRRRRRRRRRkrr", "rrkRRRRRRRRRRkrr", "..kkkkkkkkkkkk.."}},
      {"optIndicateFit",
       {"kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kRRRRRRRRRRRRRRk",
        "kRRRRRRRRRRRRRRk", "kRRRRRRRRRRRRRRk", "kRRRRRRRRRRRRRRk", "kRRRRRRRRRRRRRRk", "kRRRRRRRRRRRRRRk",
        "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk"}},
      {"optIndicateStretch",
       {"kkkkkkkkkkkkkkkk", "kRRRRRRwRRRRRRRk", "kRRRRRwwwRRRRRRk", "kRRRRRRwRRRRRRRk", "kRRRRRRwRRRRRRRk",
        "kRRwRRRwRRRwRRRk", "kRwwwwwwwwwwwRRk", "kRRwRRRwRRRwRRRk", "kRRRRRRwRRRRRRRk", "kRRRRRRwRRRRRRRk",
        "kRRRRRwwwRRRRRRk", "kRRRRRRwRRRRRRRk", "kRRRRRRRRRRRRRRk", "kkkkkkkkkkkkkkkk"}},
      {"optIndicateSpan",
       {"kkkkkkk..kkkkkkk", "kRRRRRk..kRRRRRk", "kRRRRRk..kRRRRRk", "kRRRRwk..kwRRRRk", "kRRRwwk..kwwRRRk",
        "kRRRwwk..kwwRRRk", "kRRRRwk..kwRRRRk", "kRRRRRk..kRRRRRk", "kRRRRRk..kRRRRRk", "kkkkkkk..kkkkkkk",
        "...kk......kk...", "..kkkk....kkkk.."}},
      {"cmdItemSetting",
       {"...........kk...", "..........kddk..", ".........kddk...", "........kddk....", ".......kddk.....",
        "......kddk......", ".....kyyk.......", "....kyyk........", "kkkkkkkkkkkkkkkk", "kYYYYYYYYYYYYYYk",
        "kYkYkYkYkYkYkYYk", "kYkYYYkYYYkYYYYk", "kYYYYYYYYYYYYYYk", "kkkkkkkkkkkkkkkk"}},
      {"cmdSettingOther",
       {".........k......", "......k..kk.....", ".....kk..kdk....", "....kdk..k..kk..", "kkkkddk..k..kdk.",
        "kssdddk.kk..k...", "kssdddkkkk..k...", "kssdddkkk..kk...", "kssdddk...kkk...", "kkkkddk...kk....",
        "....kdk.........", ".....kk.........", "......k........."}},
      {"cmdHelpCommand",
       {".....kkkkkk.....", "....kBBBBBBk....", "...kBBkkkkBBk...", "...kBBk..kBBk...", "....kk..kBBk....",
        ".......kBBk.....", "......kBBk......", "......kBBk......", ".......kk.......", "................",
        "......kkkk......", "......kBBk......", "......kBBk......", ".......kk......."}},
  };
  // The table is static, so the reference stays good after the return and callers can keep
  // iterators into it.
  return table;
}

// A button face: silver with a raised or a sunken edge, the glyph on it
// shifted by a pixel while pressed.
forms::Picture face(const Glyph& glyph, bool pressed) {
  // The silver ground shows wherever a glyph has a dot, since stamping skips those pixels.
  gdi::Surface s(FaceWidth, FaceHeight, art::colourOf('s'));
  // light is the top and left edge, shade the bottom and right. Raised they are white and dark
  // grey; pressed they trade places, so the light seems to fall into the button.
  const std::uint32_t light = art::colourOf(pressed ? 'd' : 'w');
  const std::uint32_t shade = art::colourOf(pressed ? 'w' : 'd');
  art::fillRect(s, 0, 0, FaceWidth, 1, light);
  art::fillRect(s, 0, 0, 1, FaceHeight, light);
  // Drawn after the light edges, so the two corners where they meet, top right and bottom left,
  // take the shade colour. Changing the order would change those pixels.
  art::fillRect(s, 0, FaceHeight - 1, FaceWidth, FaceHeight, shade);
  art::fillRect(s, FaceWidth - 1, 0, FaceWidth, FaceHeight, shade);
  int shift = pressed ? 1 : 0;
  // Centres a 16 by 16 glyph: (24 - 16) / 2 = 4 and (22 - 16) / 2 = 3. Pressed, it moves one pixel
  // right and down, ending at column 20 and row 19 at most, still inside the edge at column 23 and
  // row 21. A pixel in map column 5 lands at x = 9, or 10 while pressed.
  art::stamp(s, 4 + shift, 3 + shift, glyph);
  // The bitmap is made only after all drawing is done, from the finished surface at the reduced
  // colour depth.
  return forms::Picture::fromBitmap(gdi::createBitmap(s, ColourBits));
}

}  // namespace

// Gives both faces at once, so a caller can set a button's up and down pictures from one lookup.
ButtonFaces ToolBarButtonFaces(std::string_view buttonName) {
  auto found = glyphs().find(buttonName);
  // An unknown name is no error: the result holds two default pictures, and nothing is drawn.
  if (found == glyphs().end()) return {};
  // The same glyph serves both states; only the edge colours and the one-pixel shift differ, so a
  // new button needs a single map.
  return {face(found->second, false), face(found->second, true)};
}

}  // namespace app
