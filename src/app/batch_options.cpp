// Parsing and checking the headless renderer's command line.
#include "app/batch_options.h"

#include <algorithm>
#include <optional>

#include "output/output_settings.h"

#include <charconv>
#include <map>

#include "modelling/text3d.h"
#include "resources/strings.h"

namespace volmar {
namespace {

// Turns the command line into a BatchOptions for RunBatch, without opening a file or touching a
// scene. ParseBatchOptions walks the arguments from left to right: it handles the options that
// stand alone itself, passes any other option and the argument after it to ApplyValueOption, and
// takes the rest as files to load. Arguments that build the scene append to steps, so their order
// counts; settings overwrite a field, so the last one given wins. The first argument that is
// refused ends the parse with a message, leaving out partly filled.
const std::map<std::string, int> kViews = {{"camera", 505}, {"front", 506}, {"back", 507}, {"top", 508},
                                           {"bottom", 509}, {"left", 510}, {"right", 511}};
const std::map<std::string, int> kModes = {{"solid", 615}, {"lines", 616}, {"points", 617}};
const std::map<std::string, int> kLights = {{"normal", 403},     {"twilight", 404},   {"single", 405},
                                            {"overhead", 406},   {"flat", 407},       {"silhouette", 408},
                                            {"opposing", 409},   {"wireframe", 410},  {"ambient", 411}};
// ApplySettings turns 1, 2 and 3 into the magnitudes 1, 3 and 5 by 2 * frame - 1.
const std::map<std::string, int> kFrames = {{"none", 0}, {"thin", 1}, {"medium", 2}, {"thick", 3}};
// CreatePrimitive takes a name other than cube and wedge for a sphere and reads its last character
// as the digit, so a new kind of name needs a branch there too.
const char* const kPrimitives[] = {"cube", "wedge", "sphere1", "sphere2", "sphere3", "sphere4"};
// MergeNewest starts from union and looks the name up in its own table; a name added here alone
// would run as a union.
const char* const kMergeOperations[] = {"union", "subtract", "intersect", "emboss", "ctrl-emboss"};

bool ParseInt(const std::string& s, std::int32_t& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be used up, so "12a" and an empty string fail, as do a leading "+", a
  // blank and a number beyond 32 bits. After "12a" v holds 12 all the same, so the result must be
  // tested before v is used.
  return ec == std::errc() && end == s.data() + s.size();
}

// "a,b,c" with exactly n integers, each within [lo, hi].
bool ParseList(const std::string& s, int n, std::int32_t lo, std::int32_t hi, std::int32_t* out) {
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    std::size_t comma = s.find(',', start);
    bool last = i == n - 1;
    // A comma must follow every number but the last. For n = 3, "1,2" fails at the second number
    // and "1,2,3,4" at the third. Numbers read before a failure stay in out.
    if (last != (comma == std::string::npos)) return false;
    std::string part = s.substr(start, last ? std::string::npos : comma - start);
    if (!ParseInt(part, out[i]) || out[i] < lo || out[i] > hi) return false;
    start = comma + 1;
  }
  return true;
}

// "key=value[,...]" of the 3-D text dialog's fields; numbers beyond a field's range are held
// at its ends, as the dialog does.
bool ParseTextSettings(const std::string& s, BatchTextSettings& out) {
  struct Field {
    const char* key;
    std::optional<std::int32_t> BatchTextSettings::*field;
    std::int32_t low, high;
  };
  const Field fields[] = {{"scale", &BatchTextSettings::scale, 10, 150},   {"letter", &BatchTextSettings::letter, -800, 1000},
                          {"word", &BatchTextSettings::word, 0, 1000},     {"depth", &BatchTextSettings::depth, 1, 800},
                          {"width", &BatchTextSettings::width, 10, 1000},  {"italic", &BatchTextSettings::italic, -45, 45}};
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t comma = s.find(',', start);
    std::string item = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    const Field* f = nullptr;
    // Keys must match exactly, and a key given twice keeps its later value.
    for (const Field& candidate : fields) f = key == candidate.key ? &candidate : f;
    if (!f) return false;
    // The number 0 is held at 10 for scale, so a stored 0 can come only from "auto", which
    // ApplyTextSettings reads as automatic. Likewise kItalicOff, -1000, lies outside -45 to 45. A
    // number too large for 32 bits is refused, not held at the end of the range.
    std::int32_t n = 0;
    if (key == "scale" && value == "auto") n = 0;
    else if (key == "italic" && value == "off") n = BatchTextSettings::kItalicOff;
    else if (ParseInt(value, n)) n = std::clamp(n, f->low, f->high);
    else return false;
    out.*(f->field) = n;
    if (comma == std::string::npos) break;
    // After a trailing comma start equals s.size(), so the loop runs once more on an empty item
    // and refuses it for want of "=".
    start = comma + 1;
  }
  return true;
}

bool Lookup(const std::map<std::string, int>& table, const std::string& key, int& out) {
  auto it = table.find(key);
  if (it == table.end()) return false;
  // Written only on a match, so an unknown name leaves the earlier setting in place.
  out = it->second;
  return true;
}

// What a value-taking option made of its value.
enum OptionResult { kOptionTaken, kBadValue, kUnknownOption };

// Applies one option that takes a value; kUnknownOption when `a` names no such option.
OptionResult ApplyValueOption(const std::string& a, const std::string& v, BatchOptions& out) {
  std::int32_t n[4] = {0, 0, 0, 0};
  if (a == "--create") {
    bool known = false;
    for (const char* p : kPrimitives) known = known || v == p;
    if (!known) return kBadValue;
    out.steps.push_back({BatchStep::kCreate, v, {}});
  } else if (a == "--merge") {
    bool known = false;
    for (const char* p : kMergeOperations) known = known || v == p;
    if (!known) return kBadValue;
    out.steps.push_back({BatchStep::kMerge, v, {}});
  } else if (a == "--move" || a == "--rotate") {
    // The limits are those of 16 bits, since the placing code passes these values through Cut16.
    if (!ParseList(v, 3, -32768, 32767, n)) return kBadValue;
    out.steps.push_back({a == "--move" ? BatchStep::kMove : BatchStep::kRotate, "", {n[0], n[1], n[2], 0}});
  } else if (a == "--scale") {
    if (!ParseList(v, 1, 1, 10000, n)) return kBadValue;
    out.steps.push_back({BatchStep::kScale, "", {n[0], 0, 0, 0}});
  } else if (a == "--shade") {
    n[3] = 0;
    // With "10,20,30" the try for four fails at the third number and leaves n[3] at 0, so the
    // gloss is 0 when the try for three succeeds. "1,2,3,300" fails both.
    if (!ParseList(v, 4, 0, 255, n) && !ParseList(v, 3, 0, 255, n)) return kBadValue;
    if (n[3] > 15) return kBadValue;
    out.steps.push_back({BatchStep::kShade, "", {n[0], n[1], n[2], n[3]}});
  } else if (a == "--camera") {
    if (!ParseList(v, 3, -32768, 32767, out.cameraRotation.data())) return kBadValue;
  } else if (a == "--zoom") {
    if (!ParseList(v, 1, 1, 10000, &out.zoom)) return kBadValue;
    out.zoomGiven = true;
  } else if (a == "--view") {
    if (!Lookup(kViews, v, out.view)) return kBadValue;
  } else if (a == "--layout") {
    if (v != "one" && v != "four") return kBadValue;
    out.layout = v == "one" ? 501 : 502;
  } else if (a == "--mode") {
    if (!Lookup(kModes, v, out.drawMode)) return kBadValue;
  } else if (a == "--light") {
    if (!Lookup(kLights, v, out.lightPreset)) return kBadValue;
    out.lightGiven = true;
  } else if (a == "--frame") {
    if (!Lookup(kFrames, v, out.frame)) return kBadValue;
    out.frameGiven = true;
  } else if (a == "--frame-colour") {
    if (v != "outline" && v != "shade") return kBadValue;
    out.frameInOwnColour = v == "shade";
    out.frameColourGiven = true;
  } else if (a == "--perspective") {
    if (v != "on" && v != "off") return kBadValue;
    out.perspective = v == "on";
    out.perspectiveGiven = true;
  } else if (a == "--background") {
    if (!ParseList(v, 3, 0, 255, out.background.data())) return kBadValue;
    out.backgroundGiven = true;
  } else if (a == "--size") {
    std::size_t x = v.find('x');
    std::int32_t w = 0, h = 0;
    // The test for a missing "x" must come first, as the substr calls rely on its position. An
    // empty side, as in "640x", fails in ParseInt.
    if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
        h < 16 || w > 8192 || h > 8192)
      return kBadValue;
    out.width = w;
    out.height = h;
  } else if (a == "--page") {
    const std::size_t x = v.find('x');
    const std::optional<std::int32_t> w = x == std::string::npos ? std::nullopt : ParseHundredths(v.substr(0, x));
    const std::optional<std::int32_t> h = x == std::string::npos ? std::nullopt : ParseHundredths(v.substr(x + 1));
    // The limits are in hundredths, so a side may be 1 to 100 inches; 850 stands for 8.5. Both
    // sides are stored together because BatchPaper falls back to the locale's paper unless both
    // are above 0.
    if (!w || !h || *w < 100 || *h < 100 || *w > 10000 || *h > 10000) return kBadValue;
    out.pageWidth = *w;
    out.pageHeight = *h;
  } else if (a == "-o") {
    // The path is kept unchecked; an extension that WritePicture does not know is reported after
    // the scene has been built and painted.
    out.output = v;
  } else if (a == "--save") {
    out.save = v;
  } else if (a == "--text") {
    if (TextCharacters(v).size() > static_cast<std::size_t>(kMaxTextLength)) return kBadValue;
    out.steps.push_back({BatchStep::kText, v, {}});
  } else if (a == "--font-dir") {
    // This is the folder --text reads from. The one --write-font fills is fontDirectory, and
    // giving that makes RunBatch write the font files and return before any step.
    out.textFontFolder = v;
  } else if (a == "--text-settings") {
    if (!ParseTextSettings(v, out.textSettings)) return kBadValue;
  } else if (a == "--write-font") {
    out.fontDirectory = v;
  } else if (a == "--font") {
    out.fontFamily = v;
  } else {
    return kUnknownOption;
  }
  return kOptionTaken;
}

}  // namespace

const char* BatchUsage() { return StringText(kStrRenderUsage); }

bool ParseBatchOptions(const std::vector<std::string>& args, BatchOptions& out, std::string& error) {
  out = BatchOptions{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after --help still makes the call fail.
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--grid") {
      out.grid = true;
    } else if (a == "--tiff-preview") {
      out.tiffPreview = true;
    } else if (a == "--clone") {
      out.steps.push_back({BatchStep::kClone, "", {}});
    } else if (a == "--fix") {
      out.steps.push_back({BatchStep::kFix, "", {}});
    } else if (a.size() > 1 && a[0] == '-') {
      if (i + 1 >= args.size()) {
        BatchOptions probe;  // only asks whether the option is one we know
        // An empty value makes a known option answer kOptionTaken or kBadValue, so kUnknownOption
        // depends on the name alone. The probe keeps the trial out of the caller's options.
        const bool known = ApplyValueOption(a, "", probe) != kUnknownOption;
        error = FormatMessageText(LoadString(known ? kStrMissingValue : kStrUnknownOption), a);
        return false;
      }
      // The next argument is taken whatever it looks like, which "--move -5,0,0" needs; "--save
      // --grid" therefore names a file "--grid".
      const std::string& v = args[++i];
      switch (ApplyValueOption(a, v, out)) {
        case kOptionTaken:
          break;
        case kBadValue:
          error = FormatMessageText(LoadString(kStrBadValue), {a, v});
          return false;
        case kUnknownOption:
          error = FormatMessageText(LoadString(kStrUnknownOption), a);
          return false;
      }
    } else {
      out.steps.push_back({BatchStep::kLoad, a, {}});
    }
  }
  return true;
}

}  // namespace volmar
