#include "app/EngineEnvironment.h"

namespace hovlo {

namespace {

bool IsAbsolute(const std::optional<std::string>& value) {
    return value && !value->empty() && value->front() == '/';
}

bool IsEmpty(const std::optional<std::string>& value) {
    return !value || value->empty();
}

} // namespace

std::vector<TEnvironmentSetting> EngineEnvironment(const TEnvironmentLookup& lookup,
                                                   const std::string& accountHome, bool root,
                                                   const TFolderCheck& isFolder) {
    std::vector<TEnvironmentSetting> settings;
    const std::string noHome = root ? kNoHomeForRoot : kNoHome;
    std::optional<std::string> home = lookup("HOME");
    if (IsEmpty(home))
        home = accountHome;
    // The folders below are joined without a doubled "/".
    std::string base = *home;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // A HOME that is already the stand-in has none of the user's folders in it.
    const bool knownHome = !home->empty() && home->front() == '/' && *home != noHome;
    const bool ownStore = knownHome && isFolder && isFolder(base + kCertificateStore);

    if (knownHome && !ownStore) {
        // The base-directory defaults; a relative value is invalid and ignored like a missing one.
        const struct {
            const char* name;
            const char* folder;
        } folders[] = {
            {"XDG_CONFIG_HOME", "/.config"},
            {"XDG_DATA_HOME", "/.local/share"},
            {"XDG_CACHE_HOME", "/.cache"},
        };
        for (const auto& f : folders) {
            if (!IsAbsolute(lookup(f.name)))
                settings.push_back({f.name, base + f.folder});
        }
        // Read by the X and session-manager connections when no path is given.
        const struct {
            const char* name;
            const char* file;
        } authorities[] = {
            {"XAUTHORITY", "/.Xauthority"},
            {"ICEAUTHORITY", "/.ICEauthority"},
        };
        for (const auto& a : authorities) {
            if (IsEmpty(lookup(a.name)))
                settings.push_back({a.name, base + a.file});
        }
        // The pointer themes the user installed; the X cursor library looks under HOME.
        if (IsEmpty(lookup("XCURSOR_PATH")))
            settings.push_back({"XCURSOR_PATH", base + "/.local/share/icons:" + base +
                                                    "/.icons:/usr/share/icons:/usr/share/pixmaps"});
    }
    if (ownStore) {
        // Where HOME is not set the engine asks the account, as it would have.
        if (IsEmpty(lookup("HOME")))
            settings.push_back({"HOME", *home});
    } else {
        settings.push_back({"HOME", noHome});
    }
    settings.push_back({"MESA_SHADER_CACHE_DISABLE", "true"});
    // The engine's error lines are no message for a customer; flags given by a developer come
    // after this one and win.
    const std::optional<std::string> flags = lookup("QTWEBENGINE_CHROMIUM_FLAGS");
    settings.push_back({"QTWEBENGINE_CHROMIUM_FLAGS",
                        IsEmpty(flags) ? std::string("--log-level=3") : "--log-level=3 " + *flags});
    return settings;
}

} // namespace hovlo
