// The profile reader on any file: the sections the program reads and the first one the file
// names. Every value read back is valid UTF-8 of at most 2047 characters, every key that the
// section listing names reads back as a value of its own, and the listing fits the platform's
// name buffer.
#include "data/IniFile.h"
#include "data/TextCodec.h"
#include "fuzz/FuzzSupport.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

std::size_t Chars(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void CheckValue(const std::string& value, const std::string& where) {
    using hovlo::fuzz::Check;
    Check(hovlo::IsValidUtf8(value), "a value is valid UTF-8", where);
    Check(Chars(value) <= hovlo::kProfileValueMax, "a value has at most 2047 characters", where);
}

// The name between the first "[" and the next "]" of the raw input, if any.
std::string FirstSectionName(std::string_view data) {
    const auto open = data.find('[');
    if (open == std::string_view::npos)
        return {};
    const auto close = data.find(']', open);
    return std::string(
        data.substr(open + 1, close == std::string_view::npos ? 64 : close - open - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hovlo::fuzz::Check;
    static hovlo::fuzz::TMemoryFile file;
    const hovlo::TIniFile ini(file.Write(data, size));
    const std::string_view raw(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> sections = {"Setting", "Adresse", "UpdateInfo"};
    sections.push_back(FirstSectionName(raw));
    for (const std::string& section : sections) {
        const std::vector<std::string> names = ini.ReadSection(section);
        std::size_t used = 1;
        std::unordered_set<std::string> seen;
        for (const std::string& name : names) {
            Check(!name.empty(), "a listed key has a name", section);
            Check(seen.insert(hovlo::LowerAscii(name)).second, "keys are listed once", name);
            used += Chars(name) + 1;
            // A missing key would give back each of two defaults; a listed one gives its value.
            const std::string value = ini.ReadString(section, name, "a");
            Check(ini.ReadString(section, name, "b") == value, "a listed key reads back",
                  section + "/" + name);
            CheckValue(value, section + "/" + name);
        }
        Check(used <= 16384, "the listing fits the name buffer", section);
        Check(names.empty() || ini.SectionExists(section), "a listed section exists", section);

        for (const char* key : {"Dialogname", "PID", "FaxVorlage", "Vorname", "KundenNr", "1"})
            CheckValue(ini.ReadString(section, key, ""), section + "/" + key);

        std::vector<std::string> lines;
        ini.ReadSectionValues(section, lines);
        for (const std::string& line : lines) {
            const auto eq = line.find('=');
            Check(eq != std::string::npos && eq > 0, "a line is name=value", line);
            Check(eq + 1 < line.size(), "lines carry a value", line);
            CheckValue(line.substr(eq + 1), line.substr(0, eq));
        }
    }
    return 0;
}
