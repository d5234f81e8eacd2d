/*
 * Turns a run into JSON lines and back. Writing stores only what changed since the previous frame,
 * and reading rebuilds whole frames by laying each line over the frame before it, so both
 * directions must begin from the same Start() frame and go in order. The helpers throw errors that
 * name just the problem, and Load puts the file and line in front. Load then decides which
 * failures to forgive: a last line cut short, or another game version when forced.
 */
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "app/MenuKeys.h"
#include "engine/platform/RegularFile.h"

namespace app {
namespace {

using nlohmann::json;

// Far above any real recording (a line of well under a hundred bytes a frame, about 20 MB an hour of play).
constexpr std::size_t kMaxRecordingBytes = std::size_t{1} << 30;

json Vec(glm::vec2 v) {
    return json::array({v.x, v.y});
}

// These keys must match the ones ReadInput accepts, since it refuses a name it does not know. The
// menu keys come from the MenuKeys table on both sides.
json InputJson(const engine::Input& in) {
    json j = {{"joy", Vec(in.joystick)},   {"held", in.joystickHeld},   {"back", in.backPressed},
              {"drag", in.dragging},       {"from", Vec(in.dragStart)}, {"at", Vec(in.dragPoint)},
              {"focusLost", in.focusLost}, {"click", in.menu.click},    {"clickAt", Vec(in.menu.clickPoint)}};
    for (const MenuKeys::Key& k : MenuKeys::All()) j[std::string(k.name)] = in.menu.*k.pressed;
    return j;
}

// The fields of `in` that differ from `before`.
json InputChange(const engine::Input& before, const engine::Input& in) {
    const json a = InputJson(before);
    json changed = InputJson(in);
    // Both objects hold the same keys, and the loop walks one while erasing from the other, so its
    // iterator stays valid. If only the joystick moved, from [0,0] to [0.5,1], what remains is
    // {"joy":[0.5,1]}.
    for (auto it = a.begin(); it != a.end(); ++it)
        if (changed[it.key()] == it.value()) changed.erase(it.key());
    return changed;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    auto [end, ec] = std::to_chars(text, text + 16, v, 16);
    // to_chars writes neither leading zeros nor a terminator, so the length comes from `end` and
    // the zeros are added here: 0x1f gives "1f" after 14 zeros. ReadFrame insists on the full 16
    // digits.
    return std::string(16 - static_cast<std::size_t>(end - text), '0') + std::string(text, end);
}

const json& Field(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("\"") + key + "\" is missing");
    return *it;
}

template <class T>
T Get(const json& object, const char* key) {
    const json& v = Field(object, key);
    try {
        return v.get<T>();
    } catch (const json::exception&) {
        // Replaces the library's message with one that names the key, ready for Load to prefix
        // with the file and line.
        throw std::runtime_error(std::string("\"") + key + "\" has the wrong type");
    }
}

glm::vec2 ReadVec(const json& object, const char* key) {
    const json& v = Field(object, key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be an array of two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

glm::ivec2 ReadScreen(const json& object) {
    const json& v = Field(object, "screen");
    // The unsigned test turns away negative and fractional sizes before they are read. The limits
    // are compared at 64 bits because narrowing first could let a huge size wrap into range:
    // 4294967297 would become 1.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_unsigned() || !v[1].is_number_unsigned() ||
        v[0].get<std::uint64_t>() == 0 || v[1].get<std::uint64_t>() == 0 || v[0].get<std::uint64_t>() > 16384 ||
        v[1].get<std::uint64_t>() > 16384)
        throw std::runtime_error("\"screen\" must be two sizes in pixels, 1 to 16384");
    return {v[0].get<int>(), v[1].get<int>()};
}

// The input before, with the fields `in` names changed.
engine::Input ReadInput(const json& in, engine::Input input) {
    if (!in.is_object()) throw std::runtime_error("\"in\" must be an object");
    // These flags sit directly in Input. The menu presses belong to a nested struct, so they need
    // member pointers of another type and are looked up through MenuKeys.
    static const std::pair<const char*, bool engine::Input::*> switches[] = {{"held", &engine::Input::joystickHeld},
                                                                             {"back", &engine::Input::backPressed},
                                                                             {"drag", &engine::Input::dragging},
                                                                             {"focusLost", &engine::Input::focusLost}};
    for (const auto& [key, value] : in.items()) {
        if (key == "joy")
            input.joystick = ReadVec(in, "joy");
        else if (key == "from")
            input.dragStart = ReadVec(in, "from");
        else if (key == "at")
            input.dragPoint = ReadVec(in, "at");
        else if (key == "clickAt")
            input.menu.clickPoint = ReadVec(in, "clickAt");
        else if (auto s = std::find_if(std::begin(switches), std::end(switches),
                                       [&name = key](auto& e) { return name == e.first; });
                 s != std::end(switches))
            input.*(s->second) = Get<bool>(in, s->first);
        else if (key == "click")
            input.menu.click = Get<bool>(in, "click");
        else if (const auto press = MenuKeys::Find(key))
            input.menu.*press = Get<bool>(in, key.c_str());
        else
            throw std::runtime_error("unknown input \"" + key + "\"");
    }
    // Phrased as a negated range test so that NaN, which fails every ordered comparison, is
    // refused as well. It looks at the merged input, so it also covers an axis value carried over
    // from the frame before.
    if (!(std::abs(input.joystick.x) <= 1.0f && std::abs(input.joystick.y) <= 1.0f))
        throw std::runtime_error("\"joy\" axes must lie in -1..1");
    return input;
}

Replay::Header ReadHeader(const json& j) {
    // The key is tested first because reading a const json object with [] requires the key to
    // exist.
    if (!j.is_object() || !j.contains("replay") || j["replay"] != "stickblast")
        throw std::runtime_error("not a Stickblast recording (the first line must be its header)");
    // Comes before the other fields are read, so a recording in another format is refused for its
    // format and not for some field it lacks.
    if (Get<int>(j, "format") != Replay::kFormat)
        throw std::runtime_error("recording format " + Field(j, "format").dump() + " is not the one this game reads (" +
                                 std::to_string(Replay::kFormat) + ")");
    Replay::Header h;
    h.version = Get<std::string>(j, "version");
    h.level = Get<std::string>(j, "level");
    if (h.level.empty()) throw std::runtime_error("\"level\" is empty");
    h.seed = Get<std::uint64_t>(j, "seed");
    h.autoplay = Get<bool>(j, "autoplay");
    h.screen = ReadScreen(j);
    h.progress = Field(j, "progress");
    if (!h.progress.is_null() && !h.progress.is_object())
        throw std::runtime_error("\"progress\" must be an object or null");
    return h;
}

Replay::Frame ReadFrame(const json& j, std::uint64_t expected, const Replay::Frame& previous) {
    if (!j.is_object()) throw std::runtime_error("a frame must be an object");
    // Frames must count up from 1 without gaps. As each line holds only changes, a lost or
    // repeated line would put the wrong input into the frames after it.
    if (Get<std::uint64_t>(j, "f") != expected)
        throw std::runtime_error("frame " + Field(j, "f").dump() + " where frame " + std::to_string(expected) +
                                 " was due");
    Replay::Frame f;
    f.dt = Get<double>(j, "dt");
    if (!(f.dt >= 0.0 && std::isfinite(f.dt))) throw std::runtime_error("\"dt\" must be a time of zero or more");
    // Input and screen carry over when the line leaves them out, while the check does not: a line
    // with only "f" and "dt" repeats the previous input and has no check.
    f.input = j.contains("in") ? ReadInput(j["in"], previous.input) : previous.input;
    f.screen = j.contains("screen") ? ReadScreen(j) : previous.screen;
    if (j.contains("check")) {
        const json& c = j["check"];
        if (!c.is_object()) throw std::runtime_error("\"check\" must be an object");
        const std::string hash = Get<std::string>(c, "hash");
        Replay::Check check{Get<std::uint64_t>(c, "events"), 0};
        auto [end, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), check.hash, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end is
        // compared too: "00000000000000fz" stops one short and is refused. The length test rejects
        // shorter hashes that would parse.
        if (ec != std::errc() || end != hash.data() + hash.size() || hash.size() != 16)
            throw std::runtime_error("\"hash\" must be 16 hex digits");
        f.check = check;
    }
    for (const auto& [key, value] : j.items())
        if (key != "f" && key != "dt" && key != "in" && key != "screen" && key != "check")
            throw std::runtime_error("unknown key \"" + key + "\"");
    return f;
}

// The file's lines, and whether the last one ended with a newline.
std::vector<std::string> Lines(const std::filesystem::path& file, bool& lastComplete) {
    const engine::RegularFile::Result read = engine::RegularFile::Read(file, kMaxRecordingBytes);
    if (read.status != engine::RegularFile::Status::Read)
        throw std::runtime_error(file.string() + ": not a readable recording (" + read.problem + ")");
    const std::string& all = read.text;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < all.size()) {
        // "a\nb" yields two lines with the last one incomplete, and "a\n" yields one complete line
        // with no empty line after it.
        const std::size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    lastComplete = all.empty() || all.back() == '\n';
    return lines;
}

}  // namespace

const char* Replay::GameVersion() {
    return STICKBLAST_VERSION;
}

Replay Replay::Load(const std::filesystem::path& file, bool force, std::ostream& warnings) {
    bool lastComplete = true;
    const std::vector<std::string> lines = Lines(file, lastComplete);
    if (lines.empty()) throw std::runtime_error(file.string() + ":1: the recording is empty");
    Replay r;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = file.string() + ":" + std::to_string(i + 1) + ": ";
        try {
            const json j = json::parse(lines[i]);
            if (i == 0) {
                r.header_ = ReadHeader(j);
                continue;
            }
            const Frame previous = r.frames_.empty() ? Start(r.header_) : r.frames_.back();
            r.frames_.push_back(ReadFrame(j, r.frames_.size() + 1, previous));
        } catch (const std::exception& e) {
            // A missing final newline alone is no error: the last line is kept if it reads well.
            // It is dropped only when it fails too, and never when it is the header, without which
            // nothing can be replayed. The frame is stored only after ReadFrame returns, so a
            // failed line leaves no partial frame.
            const bool cutShort = i + 1 == lines.size() && !lastComplete && i > 0;
            if (!cutShort) throw std::runtime_error(where + e.what());
            warnings << where << "the last line is cut short; replaying the " << r.frames_.size()
                     << " whole frames before it\n";
        }
    }
    // Compared after the whole file has been read, so a malformed line is refused even when
    // `force` is set.
    if (r.header_.version != GameVersion()) {
        const std::string what =
            file.string() + ": recorded by Stickblast " + r.header_.version + ", this is " + GameVersion();
        if (!force)
            throw std::runtime_error(what +
                                     "; replays are exact only on the version that made them (--force "
                                     "replays it anyway)");
        warnings << what << "; replaying anyway (--force)\n";
    }
    return r;
}

std::string Replay::HeaderLine(const Header& h) {
    const json j = {{"replay", "stickblast"},
                    {"format", kFormat},
                    {"version", h.version},
                    {"level", h.level},
                    {"seed", h.seed},
                    {"autoplay", h.autoplay},
                    {"screen", {h.screen.x, h.screen.y}},
                    {"progress", h.progress}};
    // dump() escapes line breaks inside strings, so the header stays on one line. The closing
    // newline is what Load later takes as the sign of a complete line.
    return j.dump() + "\n";
}

Replay::Frame Replay::Start(const Header& header) {
    Frame f;
    f.screen = header.screen;
    return f;
}

// The inverse of ReadFrame, which needs the same `previous` to restore what is left out. If
// nothing but time has passed, frame 2 with a step of 0.016 becomes {"dt":0.016,"f":2}.
std::string Replay::FrameLine(std::uint64_t number, const Frame& f, const Frame& previous) {
    json j = {{"f", number}, {"dt", f.dt}};
    if (json in = InputChange(previous.input, f.input); !in.empty()) j["in"] = std::move(in);
    if (previous.screen != f.screen) j["screen"] = {f.screen.x, f.screen.y};
    if (f.check) j["check"] = {{"events", f.check->events}, {"hash", Hex(f.check->hash)}};
    return j.dump() + "\n";
}

}  // namespace app
