#include "data/DriveLetters.h"
#include "core/support/DriveLetterList.h"

#include <gtest/gtest.h>

namespace hovlo {
namespace {

using test::Letters;

TMountEntry Local(const char* device, const char* mountPoint, const char* source) {
    return {device, mountPoint, source};
}

TEST(DriveLetters, OnlyLocalBlockDevicesGetLettersOncePerDevice) {
    TMountEntry fuseblk = Local("0:54", "/media/NTFS", "/dev/sdd1");
    fuseblk.UserSpace = true;
    TMountEntry nbd = Local("43:0", "/mnt/nbd", "/dev/nbd0");
    nbd.Network = true;
    TMountEntry devShm = Local("0:26", "/dev/shm", "/dev/shm");
    devShm.Pseudo = true;
    TMountEntry nfs = Local("0:50", "/mnt/nas", "nas:/export");
    nfs.Network = true;
    const struct {
        const char* what;
        std::vector<TMountEntry> entries;
        std::vector<std::string> letters;
    } cases[] = {
        {"empty table", {}, {"C:/"}},
        {"further devices in table order",
         {Local("259:2", "/", "/dev/nvme0n1p2"), Local("259:1", "/boot/efi", "/dev/nvme0n1p1"),
          Local("8:17", "/home", "/dev/sdb1")},
         {"C:/", "D:/boot/efi", "E:/home"}},
        {"network, FUSE and pseudo mounts get none, whatever their source",
         {Local("8:2", "/", "/dev/sda2"), fuseblk, nbd, devShm, nfs,
          Local("8:33", "/d", "/dev/sdc1")},
         {"C:/", "D:/d"}},
        {"a source that is no device node gets none",
         {Local("0:24", "/run", "tmpfs"), Local("0:58", "/mnt/share", "hostshare")},
         {"C:/"}},
        {"bind mounts and the root device again keep the first letter",
         {Local("8:2", "/", "/dev/sda2"), Local("8:17", "/home", "/dev/sdb1"),
          Local("8:17", "/srv/daten", "/dev/sdb1"), Local("8:2", "/var/lib/x", "/dev/sda2")},
         {"C:/", "D:/home"}},
        {"subvolumes of one device (other numbers, same source) get one letter",
         {Local("0:56", "/data", "/dev/sde"), Local("0:57", "/data/snap", "/dev/sde")},
         {"C:/", "D:/data"}},
        {"a mount point mounted over has the letter of the mount in force only",
         {Local("8:2", "/", "/dev/sda2"), Local("8:17", "/mnt/usb", "/dev/sdb1"),
          Local("8:33", "/mnt/usb", "/dev/sdc1"), Local("8:49", "/mnt/cd", "/dev/sdd1")},
         {"C:/", "D:/mnt/usb", "E:/mnt/cd"}},
        {"the last root mount is the one in force",
         {Local("8:1", "/", "/dev/sda1"), Local("8:2", "/", "/dev/sda2"),
          Local("8:1", "/alt", "/dev/sda1"), Local("8:2", "/neu", "/dev/sda2")},
         {"C:/", "D:/alt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Letters(AssignDriveLetters(c.entries)), c.letters) << c.what;
}

TEST(DriveLetters, RootIsCEvenOnAnOverlay) {
    TMountEntry overlay = Local("0:120", "/", "overlay");
    overlay.Pseudo = true;
    EXPECT_EQ(Letters(AssignDriveLetters({overlay, Local("254:1", "/data", "/dev/vda1"),
                                          Local("254:1", "/etc/hosts", "/dev/vda1")})),
              (std::vector<std::string>{"C:/", "D:/data"}));
}

TEST(DriveLetters, StopAtZ) {
    std::vector<TMountEntry> entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back({"8:" + std::to_string(i), "/mnt/d" + std::to_string(i),
                           "/dev/sd" + std::to_string(i)});
    const auto drives = AssignDriveLetters(entries);
    EXPECT_EQ(drives[3], "/");
    EXPECT_EQ(drives[4], "/mnt/d0");
    EXPECT_EQ(drives[26], "/mnt/d22");
    EXPECT_EQ(drives[1], "");
    EXPECT_EQ(drives[2], "");
}

} // namespace
} // namespace hovlo
