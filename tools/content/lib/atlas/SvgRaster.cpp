/*
 * Turns the text of one SVG into straight-alpha RGBA pixels plus pivot and border. RasterizeSvg
 * first reads the data- settings from the root tag with a plain text scan, then has librsvg
 * measure the drawing and render it through cairo, and last converts cairo's pixels. The settings
 * are checked before any library object exists, so those early returns have nothing to free; later
 * returns must release the handle, the error and the surface themselves. After a false return the
 * output may be partly filled and should be ignored.
 */
#include "lib/atlas/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace rhtool::atlas {

namespace {

// Attributes of the root <svg> tag (the first element that is not a declaration or comment).
bool RootAttributes(const std::string& text, std::map<std::string, std::string>& attrs) {
  // Accepts "<svg" only when whitespace or '>' follows, so a longer name such as "<svgfoo" is
  // passed over.
  size_t at = text.find("<svg");
  while (at != std::string::npos && at + 4 < text.size() && !std::isspace(static_cast<unsigned char>(text[at + 4])) &&
         text[at + 4] != '>')
    at = text.find("<svg", at + 4);
  if (at == std::string::npos) return false;
  size_t end = at;
  // Holds the open quote character, or 0 outside quotes, so the '>' in a value like "a>b" does not
  // end the tag early.
  char quote = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  const std::string tag = text.substr(at, end - at);
  // Group 2 holds a double-quoted value and group 3 a single-quoted one; only one of them matches.
  static const std::regex attr(R"(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*(?:"([^"]*)\"|'([^']*)'))");
  for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attr); it != std::sregex_iterator(); ++it)
    attrs[(*it)[1]] = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
  return true;
}

// True only for exactly n numbers and nothing else, parted by spaces or a comma: "0.5 0" and "0.5,
// 0" both give two. "64px" fails, because the leftover letters are no number.
bool Numbers(const std::string& s, size_t n, std::vector<float>& out) {
  std::istringstream in(s);
  out.clear();
  float v;
  while (in >> v) {
    out.push_back(v);
    in >> std::ws;
    if (in.peek() == ',') in.get();
  }
  return out.size() == n && in.eof();
}

}  // namespace

// Accepts null, as a failed call may leave no error object. Line breaks turn into spaces first, so
// the trim also removes a trailing newline.
std::string OneLineMessage(const char* msg) {
  std::string s = msg ? msg : "unknown reason";
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool RasterizeSvg(const std::string& svgText, RasterSprite& out, std::string& error, int maxSide) {
  std::map<std::string, std::string> attrs;
  if (!RootAttributes(svgText, attrs)) {
    error = "no <svg> element";
    return false;
  }
  float unitsPerWorldUnit = kPixelsPerUnit;
  std::vector<float> nums;
  if (auto it = attrs.find("data-ppu"); it != attrs.end()) {
    if (!Numbers(it->second, 1, nums) || nums[0] <= 0) {
      error = "data-ppu must be a positive number";
      return false;
    }
    unitsPerWorldUnit = nums[0];
  }
  out.pivot = {0.5f, 0.5f};
  if (auto it = attrs.find("data-pivot"); it != attrs.end()) {
    if (!Numbers(it->second, 2, nums)) {
      error = "data-pivot must be two numbers \"x y\"";
      return false;
    }
    out.pivot = {nums[0], nums[1]};
  }
  // Pixels per SVG unit: data-ppu="64" gives 128 / 64 = 2, so a 100-unit wide drawing becomes 200
  // pixels. Without the setting the scale is 1.
  const float scale = kPixelsPerUnit / unitsPerWorldUnit;
  out.border = {};
  if (auto it = attrs.find("data-border"); it != attrs.end()) {
    if (!Numbers(it->second, 4, nums) || nums[0] < 0 || nums[1] < 0 || nums[2] < 0 || nums[3] < 0) {
      error = "data-border must be four numbers \"left bottom right top\", none negative";
      return false;
    }
    // Borders are stored in whole pixels of the scaled image: at scale 0.5, a border of 5 units is
    // 2.5 and rounds to 3.
    out.border = {std::round(nums[0] * scale), std::round(nums[1] * scale), std::round(nums[2] * scale),
                  std::round(nums[3] * scale)};
  }

  GError* gerr = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &gerr);
  if (!h) {
    error = "not a readable SVG: " + OneLineMessage(gerr ? gerr->message : nullptr);
    if (gerr) g_error_free(gerr);
    return false;
  }
  gboolean hasW = false, hasH = false, hasBox = false;
  RsvgLength lw{}, lh{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
  double w = 0, hgt = 0;
  // The viewBox wins over width and height, which count only when both are in pixels; any other
  // unit leaves the size at zero.
  if (hasBox) {
    w = box.width;
    hgt = box.height;
  } else if (hasW && hasH && lw.unit == RSVG_UNIT_PX && lh.unit == RSVG_UNIT_PX) {
    w = lw.length;
    hgt = lh.length;
  }
  // Written as a negated test so that NaN is refused as well.
  if (!(w > 0 && hgt > 0)) {
    g_object_unref(h);
    error = "has no size (give the <svg> a viewBox)";
    return false;
  }
  // Rounds up so a partial pixel is kept: 100.2 gives 101. The small subtraction stops
  // floating-point noise such as 100.0000001 from adding a column, and a tiny drawing still gets
  // one pixel.
  const int pw = std::max(1, int(std::ceil(w * scale - 1e-6))), ph = std::max(1, int(std::ceil(hgt * scale - 1e-6)));
  if (pw > maxSide || ph > maxSide) {
    g_object_unref(h);
    error = "is " + std::to_string(pw) + "x" + std::to_string(ph) + " pixels, more than an atlas page holds (" +
            std::to_string(maxSide) + ")";
    return false;
  }
  // Opposite borders may meet but not overlap, or the middle of the nine-slice would have a
  // negative size.
  if (out.border.left + out.border.right > float(pw) || out.border.bottom + out.border.top > float(ph)) {
    g_object_unref(h);
    error = "data-border is larger than the drawing";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  // Fitting the drawing to the full pixel size is what applies the scale.
  const RsvgRectangle viewport{0, 0, double(pw), double(ph)};
  const bool ok = rsvg_handle_render_document(h, cr, &viewport, &gerr);
  cairo_destroy(cr);
  g_object_unref(h);
  if (!ok) {
    error = "cannot draw the SVG: " + OneLineMessage(gerr ? gerr->message : nullptr);
    if (gerr) g_error_free(gerr);
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(surface);
  // Cairo keeps premultiplied native-endian ARGB; the game wants straight RGBA bytes.
  out.image = rh::Image(pw, ph);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so they are stepped by the stride and not by width * 4.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < ph; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < pw; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* o = out.image.pixel(x, y);
      // Undoes the premultiplication with rounding: alpha 128 and stored 64 give (64 * 255 + 64) /
      // 128 = 128. Alpha 0 yields 0 instead of dividing by zero, and the cap keeps the result
      // within a byte.
      auto un = [a](uint32_t c) { return uint8_t(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
      o[0] = un((p >> 16) & 255);
      o[1] = un((p >> 8) & 255);
      o[2] = un(p & 255);
      o[3] = uint8_t(a);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace rhtool::atlas
