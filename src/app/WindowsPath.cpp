#include "app/WindowsPath.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace hovlo {

namespace {

namespace fs = std::filesystem;

// Case folding as far as the maker's names need it: ASCII letters and the Latin-1 letters
// (German umlauts among them), UTF-8 in and out.
std::string FoldCase(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            folded += static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < name.size()) {
            // U+00C0..U+00DE are 0xC3 0x80..0x9E; their lower case is 0x20 further on, except
            // the multiplication sign U+00D7.
            auto next = static_cast<unsigned char>(name[++i]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next = static_cast<unsigned char>(next + 0x20);
            folded += static_cast<char>(c);
            folded += static_cast<char>(next);
        } else {
            folded += static_cast<char>(c);
        }
    }
    return folded;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

// The entry of `directory` whose name equals `part` without regard to case; empty when none.
std::string MatchNoCase(const std::string& directory, const std::string& part) {
    const std::string wanted = FoldCase(part);
    std::string best;
    std::error_code error;
    fs::directory_iterator it(fs::path(directory.empty() ? "." : directory), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (FoldCase(entry) == wanted && (best.empty() || entry < best))
            best = entry;
    }
    return best;
}

} // namespace

std::string ResolveWindowsPath(const std::string& folder, const std::string& name) {
    const std::string literal = folder + name;
    try {
        if (name.empty() || (name.size() >= 2 && name[1] == ':') || Exists(literal))
            return literal;

        std::vector<std::string> parts;
        std::string part;
        for (const char c : name) {
            if (c == '\\' || c == '/') {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        parts.push_back(part);

        std::string path = folder;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            // Doubled separators and "." name the folder itself, as on Windows.
            if (p.empty() || p == ".")
                continue;
            std::string found = p;
            if (p != ".." && !Exists(path + p)) {
                found = MatchNoCase(path, p);
                if (found.empty())
                    return literal;
            }
            path += found;
            if (i + 1 < parts.size())
                path += '/';
        }
        return Exists(path) ? path : literal;
    } catch (...) {
        // A name that cannot be looked at is taken as written.
        return literal;
    }
}

} // namespace hovlo
