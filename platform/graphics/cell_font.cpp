/*
 * Builds a one-bit font for the 256 character codes once, at construction, from a font installed
 * on the system. The constructor tries its families in order of preference, and MatchFamily asks
 * Fontconfig for each and rejects substitutes. The first accepted pattern goes to DrawGlyphs,
 * where Cairo draws the characters into a mask that is then packed into one byte per glyph row. If
 * no family is accepted, construction throws.
 */
#include "platform/graphics/cell_font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "common/cp437.h"
#include "common/cp437_text.h"
#include "platform/graphics/cp437_glyphs.h"

namespace platform {

namespace {

struct FontChoice {
  const char* family = "";
  double sizeX = 0;  // pixels per em, horizontally and vertically
  double sizeY = 0;
};

// Unifont is drawn for an 8 x 16 cell; DejaVu Sans Mono needs a vertical stretch to fill it.
constexpr FontChoice FONT_CHOICES[] = {{"Unifont", 16, 16}, {"DejaVu Sans Mono", 13.29, 13.74}};

// Frees a pattern on each return path of MatchFamily, the early ones included.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Adding appends to the values a property already has, and the first one counts, so the old value
// is deleted beforehand.
void SetBool(FcPattern* pattern, const char* name, FcBool value) {
  FcPatternDel(pattern, name);
  FcPatternAddBool(pattern, name, value);
}

void SetMonochromeRendering(FcPattern* pattern) {
  SetBool(pattern, FC_ANTIALIAS, FcFalse);
  SetBool(pattern, FC_HINTING, FcTrue);
  SetBool(pattern, FC_EMBEDDED_BITMAP, FcTrue);
  FcPatternDel(pattern, FC_HINT_STYLE);
  FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_FULL);
}

bool FileExists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Fontconfig never fails but substitutes: accept the match only when it is the family asked
// for and its file is there.
PatternPtr MatchFamily(const FontChoice& choice, std::string& file) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(choice.family));
  FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, choice.sizeY);
  SetMonochromeRendering(pattern.get());
  // Both substitutions must run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return nullptr;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    return nullptr;
  }
  if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(choice.family)) != 0 ||
      !FileExists(reinterpret_cast<const char*>(path))) {
    return nullptr;
  }
  // The path belongs to the match and would die with it, so it is copied. The caller's string is
  // changed only once a family is accepted.
  file = reinterpret_cast<const char*>(path);
  // The match can carry settings from the system's font configuration, such as smoothing, so the
  // monochrome ones are set again on the pattern that Cairo will use.
  SetMonochromeRendering(match.get());
  return match;
}

// Draws the 256 glyphs side by side into an alpha mask, one cell each.
void DrawGlyphs(FcPattern* pattern, const FontChoice& choice, std::array<GlyphRows, 256>& glyphs) {
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, CELL_WIDTH * 256, CELL_HEIGHT);
  cairo_t* cr = cairo_create(mask);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  cairo_set_font_face(cr, face);
  cairo_matrix_t matrix{};
  cairo_matrix_init_scale(&matrix, choice.sizeX, choice.sizeY);
  cairo_set_font_matrix(cr, &matrix);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_extents_t extents{};
  cairo_font_extents(cr, &extents);
  // One baseline on a whole pixel serves all glyphs, so that characters line up along a row.
  const double baseline = std::round(extents.ascent);
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t code = Cp437Glyph(static_cast<unsigned char>(ch));
    // These codes draw nothing; their cells stay empty because Cairo creates the mask cleared.
    if (code == 0 || code == 0x20 || code == 0xA0) continue;
    cairo_save(cr);
    // The clip keeps a wide glyph out of its neighbour's cell. Clips only ever shrink, so without
    // the save and restore the next cell's clip would be empty.
    cairo_rectangle(cr, ch * CELL_WIDTH, 0, CELL_WIDTH, CELL_HEIGHT);
    cairo_clip(cr);
    cairo_move_to(cr, ch * CELL_WIDTH, baseline);
    cairo_show_text(cr, common::Utf8Of(code).c_str());
    cairo_restore(cr);
  }
  cairo_surface_flush(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (int ch = 0; ch < 256; ++ch) {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
      std::uint8_t bits = 0;
      for (int x = 0; x < CELL_WIDTH; ++x) {
        // Character 65 starts at mask column 520 in 8-pixel cells. Covered pixels at x = 0 and x =
        // 7 give 0x81, the bit order that DrawCell reads. Rows are `stride` bytes apart, which may
        // exceed the mask's width.
        if (data[y * stride + ch * CELL_WIDTH + x] >= 128)
          bits |= static_cast<std::uint8_t>(0x80 >> x);
      }
      glyphs[static_cast<std::size_t>(ch)][static_cast<std::size_t>(y)] = bits;
    }
  }
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  cairo_destroy(cr);
  cairo_surface_destroy(mask);
}

}  // namespace

CellFont::CellFont() {
  FcInit();
  for (const FontChoice& choice : FONT_CHOICES) {
    PatternPtr pattern = MatchFamily(choice, fontFile_);
    if (!pattern) continue;
    DrawGlyphs(pattern.get(), choice, glyphs_);
    return;
  }
  throw std::runtime_error(
      common::Cp437("Keine Schrift für die Textzellen gefunden (Unifont oder DejaVu Sans Mono): "
                    "fonts-unifont installieren"));
}

}  // namespace platform
