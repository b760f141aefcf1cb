#include "platform/MountTable.h"

#include <libmount/libmount.h>
#include <sys/sysmacros.h>

#include <memory>

namespace hovlo::platform {

namespace {

struct TableDeleter {
    void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IterDeleter {
    void operator()(libmnt_iter* iter) const { mnt_free_iter(iter); }
};

std::string Text(const char* text) {
    return text ? text : "";
}

} // namespace

std::vector<TMountEntry> ReadMountTable(const std::string& path) {
    std::vector<TMountEntry> entries;
    const std::unique_ptr<libmnt_table, TableDeleter> table(mnt_new_table());
    const std::unique_ptr<libmnt_iter, IterDeleter> iter(mnt_new_iter(MNT_ITER_FORWARD));
    // Without an error callback the parser skips lines it cannot read and keeps the rest.
    if (!table || !iter || mnt_table_parse_file(table.get(), path.c_str()) != 0)
        return entries;
    libmnt_fs* fs = nullptr;
    while (mnt_table_next_fs(table.get(), iter.get(), &fs) == 0) {
        TMountEntry entry;
        const dev_t device = mnt_fs_get_devno(fs);
        entry.Device = std::to_string(major(device)) + ":" + std::to_string(minor(device));
        entry.MountPoint = Text(mnt_fs_get_target(fs));
        entry.Source = Text(mnt_fs_get_source(fs));
        entry.Network = mnt_fs_is_netfs(fs) != 0;
        entry.Pseudo = mnt_fs_is_pseudofs(fs) != 0;
        // FUSE types are "fuse", "fuseblk" and "fuse.<program>"; libmount has no test for them.
        const std::string type = Text(mnt_fs_get_fstype(fs));
        entry.UserSpace = type == "fuse" || type == "fuseblk" || type.starts_with("fuse.");
        if (entry.MountPoint.starts_with('/'))
            entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace hovlo::platform
