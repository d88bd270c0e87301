// Finding mounted units: the Garmin folder and its GarminDevice.xml in any case, the mount
// table's removable volumes, and the search over folders a test makes (none, one and several
// units, a stick that is no Garmin, one volume under two names).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "format/garmin/MountedUnits.h"
#include "support/FakeUnits.h"

namespace korvelin::test {
namespace {

TEST(MountedUnits, FindsTheDeviceFileInAnyCase) {
  struct Case {
    const char* Folder;
    const char* File;
    bool Found;
  };
  const Case cases[] = {
      {"GARMIN", "GarminDevice.xml", true},      {"Garmin", "GarminDevice.xml", true},
      {"garmin", "garmindevice.xml", true},      {"gArMiN", "GARMINDEVICE.XML", true},
      {"Garmin", "GarminDevice.xml.bak", false}, {"Garmin2", "GarminDevice.xml", false},
      {"NotGarmin", "GarminDevice.xml", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Folder) + "/" + c.File);
    TempFolder root;
    const std::filesystem::path volume = Make_Unit(root.path(), "UNIT", Newer_UnitXml(), c.Folder, c.File);
    const std::string found = Find_GarminDeviceFile(volume.string());
    EXPECT_EQ(found, c.Found ? (volume / c.Folder / c.File).string() : std::string());
  }
}

TEST(MountedUnits, AVolumeWithoutTheFileIsNoUnit) {
  TempFolder root;
  // A stick with files but no Garmin folder; a Garmin folder without the file; the file as
  // a folder; "Garmin" as a file; a volume that is not there.
  std::filesystem::create_directories(root.path() / "STICK" / "Music");
  Write_Bytes(root.path() / "STICK" / "GarminDevice.xml", Newer_UnitXml());
  std::filesystem::create_directories(root.path() / "EMPTY" / "Garmin");
  std::filesystem::create_directories(root.path() / "ODD" / "Garmin" / "GarminDevice.xml");
  std::filesystem::create_directories(root.path() / "FILE");
  Write_Bytes(root.path() / "FILE" / "Garmin", "not a folder");
  for (const char* volume : {"STICK", "EMPTY", "ODD", "FILE", "MISSING"})
    EXPECT_EQ(Find_GarminDeviceFile((root.path() / volume).string()), "") << volume;
  EXPECT_TRUE(Find_MountedUnits(Folders_In({root.path().string()})).empty());
}

TEST(MountedUnits, FindsEachUnitAmongTheVolumesOnce) {
  TempFolder root;
  const std::filesystem::path edge530 = Make_Unit(root.path(), "EDGE530", Newer_UnitXml(), "GARMIN");
  const std::filesystem::path edge705 = Make_Unit(root.path(), "EDGE705", Edge705_UnitXml(), "Garmin");
  std::filesystem::create_directories(root.path() / "STICK");
  Write_Bytes(root.path() / "notes.txt", "a file among the volumes");

  const std::vector<std::string> volumes = Folders_In({root.path().string()});
  EXPECT_EQ(volumes, (std::vector<std::string>{edge530.string(), edge705.string(), (root.path() / "STICK").string()}));
  const std::vector<MountedUnit> units = Find_MountedUnits(volumes);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].Root, edge530.string());
  EXPECT_EQ(units[0].DeviceFile, (edge530 / "GARMIN" / "GarminDevice.xml").string());
  EXPECT_EQ(units[1].Root, edge705.string());

  // The same volume named twice (and through a link, as a second mount point shows it)
  // is one unit.
  std::error_code ec;
  std::filesystem::create_directory_symlink(edge530, root.path() / "again", ec);
  std::vector<std::string> twice = {edge530.string(), edge530.string() + "/."};
  if (!ec) twice.push_back((root.path() / "again").string());
  EXPECT_EQ(Find_MountedUnits(twice).size(), 1u);
}

TEST(MountedUnits, TheMountTableGivesTheVolumesOfRemovableMedia) {
  const std::string table =
      "sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
      "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
      "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
      "tmpfs /run tmpfs rw,nosuid,nodev 0 0\n"
      "/dev/sdb1 /media/rider/GARMIN vfat rw,nosuid,nodev,uid=1000 0 0\n"
      "/dev/sdc1 /mnt/My\\040Edge\\134x vfat rw 0 0\n"
      "/dev/sdd1 /srv/edge exfat rw 0 0\n"
      "/dev/sde1 /run/media/rider/STICK ext4 rw 0 0\n"
      "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw,nosuid,nodev 0 0\n"
      "/dev/sdb1 /media/rider/GARMIN vfat rw 0 0\n"
      "server:/home /home/shared nfs4 rw 0 0\n"
      "broken-line-without-fields\n"
      "/dev/sdf1 relative vfat rw 0 0\n"
      "/dev/sdg1\t/media/tabbed\tntfs3\trw\t0\t0";
  EXPECT_EQ(Removable_MountPoints(table),
            (std::vector<std::string>{"/media/rider/GARMIN", "/mnt/My Edge\\x", "/srv/edge", "/run/media/rider/STICK",
                                      "/media/tabbed"}));
  EXPECT_TRUE(Removable_MountPoints("").empty());
  // /media itself and a path that only starts like it are no mount of removable media.
  EXPECT_TRUE(Removable_MountPoints("/dev/sda1 /media ext4 rw 0 0\n/dev/sda2 /mediadata ext4 rw 0 0\n").empty());
}

#if !defined(_WIN32)
// GVfs names its mounts "mtp:host=...", which Windows does not take as a file name.
TEST(MountedUnits, MtpUnitsAreFoundInTheStoragesGvfsMounts) {
  TempFolder gvfs;
  const std::filesystem::path edge = gvfs.path() / "mtp:host=091e_4f1a_0000d4c6f1a2";
  const std::filesystem::path storage = Make_Unit(edge, "Internal Storage", Newer_UnitXml(), "Garmin");
  std::filesystem::create_directories(edge / "SD Card" / "Music");
  std::filesystem::create_directories(gvfs.path() / "smb-share:server=nas,share=rides" / "Garmin");
  Write_Bytes(gvfs.path() / "mtp:host=not-a-folder", "");
  const std::vector<std::string> storages = Mtp_Storages(gvfs.path().string());
  EXPECT_EQ(storages, (std::vector<std::string>{storage.string(), (edge / "SD Card").string()}));
  const std::vector<MountedUnit> units = Find_MountedUnits(storages);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].Root, storage.string());
  EXPECT_TRUE(Mtp_Storages((gvfs.path() / "missing").string()).empty());
}

TEST(MountedUnits, TheRootsVariableReplacesTheSystemsVolumes) {
  TempFolder first, second;
  const std::filesystem::path a = Make_Unit(first.path(), "A", Newer_UnitXml());
  const std::filesystem::path b = Make_Unit(second.path(), "B", Edge705_UnitXml(), "garmin");
  {
    const EnvironmentValue roots(DeviceRootsVariable, first.path().string() + ":" + second.path().string() + ":");
    EXPECT_EQ(Volumes_ToSearch(), (std::vector<std::string>{a.string(), b.string()}));
  }
  {
    const EnvironmentValue roots(DeviceRootsVariable, (first.path() / "none").string());
    EXPECT_TRUE(Volumes_ToSearch().empty());
  }
}
#endif

}  // namespace
}  // namespace korvelin::test
