// The environment the program gives itself before the browser engine starts, so that the engine
// and the graphics stack leave nothing behind in the user's home: the engine creates its
// certificate database under $HOME (nothing but HOME moves it), and Mesa keeps a shader cache
// there. HOME therefore points where nothing can be created, after the user's own folders that
// the program and its libraries find through HOME (the customer file, fonts, the X and session
// authorities, the pointer themes) have been pinned to their usual places. A user who already has
// a certificate database (made by a desktop browser, holding perhaps the company's own authorities
// that its proxy needs) keeps HOME, so that the engine trusts what the user's browser trusts;
// nothing new is created then. Standard library only; the platform layer applies the settings and
// hands other programs the environment as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hovlo {

// Where HOME points while the program runs: folders in which the user cannot create anything.
// For an ordinary user the root folder, so that Qt's dialogs that propose a place under the home
// folder (the print dialog's file name) propose the current folder instead; for root, who can
// create anything there, /dev/null.
inline constexpr const char* kNoHome = "/";
inline constexpr const char* kNoHomeForRoot = "/dev/null";

struct TEnvironmentSetting {
    std::string Name;
    std::string Value;
    bool operator==(const TEnvironmentSetting&) const = default;
};

// The variable's value, or nothing when it is not set.
using TEnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Whether the folder exists.
using TFolderCheck = std::function<bool(const std::string& path)>;

// Where the engine looks for its certificate database, below HOME.
inline constexpr const char* kCertificateStore = "/.pki/nssdb";

// The settings to make, in order, for the environment `lookup` shows. accountHome is the home
// folder of the user's account, used where HOME is not set; root tells whether the program runs
// as root; isFolder answers for the certificate database under the home folder.
std::vector<TEnvironmentSetting> EngineEnvironment(const TEnvironmentLookup& lookup,
                                                   const std::string& accountHome, bool root,
                                                   const TFolderCheck& isFolder);

} // namespace hovlo
