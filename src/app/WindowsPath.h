// File names that a product's configuration gives as it was written on Windows: folders joined
// with backslashes, and names whose case need not match the files (Windows names are case
// blind). ReadSettings finds the templates, the product program, the version file and the
// update configuration through it. Standard library only.
#pragma once

#include <string>

namespace hovlo {

// The file that `name`, relative to `folder`, stands for. `folder` is empty (the current
// folder) or ends in "/". The literal folder + name wins when it exists. Otherwise backslashes
// and slashes separate folders, and a part that does not exist as written matches an entry of
// its folder without regard to case (the first in byte order when several do). A name with a
// drive letter, and a name that leads nowhere either way, give folder + name unchanged.
// Never throws.
std::string ResolveWindowsPath(const std::string& folder, const std::string& name);

} // namespace hovlo
