// Finding the Garmin units mounted on this system: a unit is a volume with a Garmin folder
// (in any case) that holds its GarminDevice.xml. Which volumes are looked at is a list the
// caller gives, so that tests can search folders of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

struct MountedUnit {
  std::string Root;        // the volume's root folder, as it was given
  std::string DeviceFile;  // its GarminDevice.xml
};

// The GarminDevice.xml of the volume at Root: a folder directly in Root named "Garmin" in
// any case that holds a file named "GarminDevice.xml" in any case. Empty when there is none,
// and when Root is no folder or cannot be read. Where several folders qualify (a file system
// that tells case apart), the first by name that holds the file.
[[nodiscard]] std::string Find_GarminDeviceFile(const std::string& Root);

// The mount points in MountsText (as /proc/self/mounts lists them: one mount a line, blanks
// between the fields, blanks in a path written as octal escapes such as "\040") where a unit
// may be mounted: those of removable media's file systems (vfat, msdos, exfat, fuseblk,
// ntfs, ntfs3, hfsplus) and anything mounted below /media, /run/media or /mnt, in the order
// listed, each once. Lines it cannot read are passed over.
[[nodiscard]] std::vector<std::string> Removable_MountPoints(std::string_view MountsText);

// The folders directly in each of Parents, in the order of Parents and by name within each;
// a parent that is no folder or cannot be read gives none.
[[nodiscard]] std::vector<std::string> Folders_In(const std::vector<std::string>& Parents);

// The storages of the MTP units GVfs mounts in GvfsFolder (/run/user/UID/gvfs): the
// folders in each of its folders named "mtp:host=..." (such as ".../Internal Storage"), in
// the order of Folders_In. Other GVfs mounts (network shares) are passed over.
[[nodiscard]] std::vector<std::string> Mtp_Storages(const std::string& GvfsFolder);

// The volumes of this system where a unit may be: the removable mount points of
// /proc/self/mounts; the folders in /media/USER, /media and /run/media/USER (where desktops
// mount removable media); and the storages GVfs mounts for MTP units,
// /run/user/UID/gvfs/mtp:host=*/* (such as "Internal Storage"). On Windows, the drives from
// C: on. Each once, in that order.
[[nodiscard]] std::vector<std::string> System_Volumes();

// The name of the environment variable that, when set, replaces System_Volumes by the
// folders directly in the folders it lists (separated by ':', on Windows by ';'), as tests
// and mounts in unusual places need.
inline constexpr const char* DeviceRootsVariable = "KORVELIN_DEVICE_ROOTS";

// The volumes to look at for units: those under DeviceRootsVariable when it is set and not
// empty, else System_Volumes().
[[nodiscard]] std::vector<std::string> Volumes_ToSearch();

// The units among Volumes, in their order, each volume once (two names of one folder, by
// its canonical path, count once).
[[nodiscard]] std::vector<MountedUnit> Find_MountedUnits(const std::vector<std::string>& Volumes);

}  // namespace korvelin
