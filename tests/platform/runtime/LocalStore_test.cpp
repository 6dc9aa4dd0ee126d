/*
 * Checks the named byte stores in two rounds: a shared suite runs against the memory store and the
 * file store through their common interface, then further tests look at what the file store leaves
 * on disk. Those work in temporary folders and check file names, permissions and the survival of
 * old content when a write fails. One helper cuts writes short to imitate a full disk, another
 * collects the lines the store reports. Failure is expected as false or nullopt, in the file store
 * together with a report naming the path.
 */
#include "platform/runtime/LocalStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/TempFolder.h"

namespace tessilon::platform::runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

/// Makes each kind of store over a fresh place.
template <typename Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryStore> {
  std::unique_ptr<LocalStore> make() { return std::make_unique<MemoryStore>(); }
};

template <>
struct StoreMaker<FileStore> {
  // Kept as a member so that the folder exists as long as the maker does. The store gets a path
  // below it that is not there yet and has to be made by the first write.
  test_support::TempFolder folder;
  std::unique_ptr<LocalStore> make() { return std::make_unique<FileStore>(folder.path() / "stores"); }
};

template <typename Store>
class LocalStoreTest : public ::testing::Test {
 protected:
  // Declared before the store: the store's initialiser calls it, and it is destroyed afterwards,
  // so the folder outlives the store that uses it.
  StoreMaker<Store> maker;
  std::unique_ptr<LocalStore> store = maker.make();
};

using StoreKinds = ::testing::Types<MemoryStore, FileStore>;
TYPED_TEST_SUITE(LocalStoreTest, StoreKinds);

TYPED_TEST(LocalStoreTest, RoundTripOverwriteAndRemove) {
  // The fixture is a template here, so its member is only found through this->.
  LocalStore& store = *this->store;
  EXPECT_FALSE(store.exists("game"));
  EXPECT_EQ(store.read("game"), std::nullopt);
  // Each content replaces the one before. The empty one must read back as an empty vector, not as
  // a missing store, and must leave no tail of "first"; the bytes 0, 10 and 13 must pass without
  // any text conversion.
  const std::vector<Bytes> contents{bytesOf("first"), {}, Bytes{0, 255, 0, 10, 13}, Bytes(100'000, 7)};
  for (const auto& bytes : contents) {
    ASSERT_TRUE(store.write("game", bytes));
    EXPECT_TRUE(store.exists("game"));
    EXPECT_EQ(store.read("game"), bytes);
  }
  // A second store shows that removing "game" touches nothing else; its name also uses a capital,
  // an underscore, a hyphen and a digit.
  ASSERT_TRUE(store.write("Other_store-2", bytesOf("x")));
  EXPECT_TRUE(store.remove("game"));
  EXPECT_FALSE(store.remove("game"));
  EXPECT_FALSE(store.exists("game"));
  EXPECT_EQ(store.read("Other_store-2"), bytesOf("x"));
}

TYPED_TEST(LocalStoreTest, InvalidNamesAreRefusedEverywhere) {
  LocalStore& store = *this->store;
  // Several of the invalid names would turn into "x" if they were trimmed, cut or cleaned up
  // instead of refused. This store would then be changed, which the read after the loop would
  // show.
  ASSERT_TRUE(store.write("x", bytesOf("keep")));
  // The name with the zero byte is built with an explicit length; from the bare literal the string
  // would end early and be the valid name "x".
  const std::vector<std::string> invalid{
      "../x",       "a/b", "", ".", "..", "/etc/passwd", "x ", "x.bak", ".x", "a\\b", std::string("x\0y", 3),
      "caf\xc3\xa9"};
  for (const auto& name : invalid) {
    EXPECT_FALSE(LocalStore::isValidName(name)) << name;
    EXPECT_FALSE(store.write(name, bytesOf("evil"))) << name;
    EXPECT_EQ(store.read(name), std::nullopt) << name;
    EXPECT_FALSE(store.exists(name)) << name;
    EXPECT_FALSE(store.remove(name)) << name;
    EXPECT_FALSE(store.keepAside(name, "_old")) << name;
  }
  EXPECT_EQ(store.read("x"), bytesOf("keep"));
  for (const std::string name : {"x", "Game_1", "a-b", "0"})
    EXPECT_TRUE(LocalStore::isValidName(name)) << name;
}

TYPED_TEST(LocalStoreTest, KeepAsideMovesTheStoreOutOfTheWay) {
  LocalStore& store = *this->store;
  EXPECT_FALSE(store.keepAside("broken", "_bad")) << "nothing to keep";
  ASSERT_TRUE(store.write("broken", bytesOf("garbage")));
  for (const std::string suffix : {"", "/x", "_bad/../../y", " "})
    EXPECT_FALSE(store.keepAside("broken", suffix)) << suffix;
  ASSERT_TRUE(store.keepAside("broken", "_bad"));
  EXPECT_FALSE(store.exists("broken"));
  EXPECT_EQ(store.read("broken_bad"), bytesOf("garbage"));
  ASSERT_TRUE(store.write("broken", bytesOf("fresh")));
  // A suffix may contain a dot although a store name may not. What is kept aside as
  // "broken.corrupt" therefore cannot be read through the store any more, unlike "broken_bad"
  // above.
  EXPECT_TRUE(store.keepAside("broken", ".corrupt"));
  EXPECT_FALSE(store.exists("broken"));
}

TEST(MemoryStoreTest, FailedWritesChangeNothing) {
  MemoryStore store;
  ASSERT_TRUE(store.write("s", bytesOf("old")));
  store.setFailWrites(true);
  EXPECT_FALSE(store.write("s", bytesOf("new")));
  EXPECT_EQ(store.read("s"), bytesOf("old"));
}

// --- FileStore on disk ------------------------------------------------------

/// A FileStore whose writes fail after half the bytes, like a full disk.
class FailingFileStore : public FileStore {
 public:
  using FileStore::FileStore;
  // Cleared by a test to get good content in place first, then set again for the write that is to
  // fail.
  bool fail = true;

 protected:
  // Half of the data really reaches the file before the failure is returned, 2 of 4 bytes for
  // "half", so the store has an unfinished temporary file to clean up and must not put it in place
  // of the old one.
  bool writeAll(int fd, const std::uint8_t* data, std::size_t size) override {
    if (!fail) return FileStore::writeAll(fd, data, size);
    FileStore::writeAll(fd, data, size / 2);
    return false;
  }
};

class FileStoreTest : public ::testing::Test {
 protected:
  // Lists hidden files too, which is how a leftover temporary file would show up. The iteration
  // order is unspecified, hence the sort, and the folder must exist or the iterator throws.
  std::vector<std::string> filesInStoreFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(storeFolder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempFolder temp;
  // Neither of the two levels exists at the start, so the first write has to create both.
  std::filesystem::path storeFolder = temp.path() / "data" / "tessilon";
};

TEST_F(FileStoreTest, FolderIsMadeOnFirstWriteAndHoldsOneFilePerName) {
  FileStore store(storeFolder);
  EXPECT_FALSE(std::filesystem::exists(storeFolder));
  EXPECT_EQ(store.read("a"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(storeFolder)) << "reading does not make the folder";
  ASSERT_TRUE(store.write("a", bytesOf("1")));
  ASSERT_TRUE(store.write("b", bytesOf("2")));
  ASSERT_TRUE(store.write("a", bytesOf("3")));
  EXPECT_EQ(filesInStoreFolder(), (std::vector<std::string>{"a", "b"})) << "no temporary files are left";
  EXPECT_EQ(store.pathOf("a"), storeFolder / "a");
}

TEST_F(FileStoreTest, FailedWriteLeavesTheOldContentAndNoTemporaryFile) {
  FailingFileStore store(storeFolder);
  store.fail = false;
  ASSERT_TRUE(store.write("save", bytesOf("old content")));
  store.fail = true;
  EXPECT_FALSE(store.write("save", bytesOf("new content that never fully arrives")));
  EXPECT_EQ(store.read("save"), bytesOf("old content"));
  EXPECT_EQ(filesInStoreFolder(), (std::vector<std::string>{"save"}));
  EXPECT_FALSE(store.write("fresh", bytesOf("half")));
  EXPECT_FALSE(store.exists("fresh")) << "a failed first write leaves no store";
}

TEST_F(FileStoreTest, StaleTemporaryFileFromACrashIsIgnored) {
  FileStore store(storeFolder);
  ASSERT_TRUE(store.write("save", bytesOf("old content")));
  // What a crash between writing the temporary file and renaming it leaves.
  std::ofstream(storeFolder / ".save.Ab12Cd", std::ios::binary) << "half-written new cont";
  // The leftover appeared after this store was opened, so the clean-up at opening has not seen it;
  // reading and writing have to work with it lying there.
  EXPECT_EQ(store.read("save"), bytesOf("old content"));
  ASSERT_TRUE(store.write("save", bytesOf("newer")));
  EXPECT_EQ(store.read("save"), bytesOf("newer"));
}

TEST_F(FileStoreTest, NamesNeverReachOutsideTheFolder) {
  FileStore store(storeFolder);
  ASSERT_TRUE(store.write("inside", bytesOf("x")));
  // Lies exactly where "../outside" leads from the store folder, so an unchecked name would find a
  // real file to read, overwrite or remove.
  std::ofstream(temp.path() / "data" / "outside", std::ios::binary) << "secret";
  EXPECT_EQ(store.read("../outside"), std::nullopt);
  EXPECT_FALSE(store.write("../outside", bytesOf("overwritten")));
  EXPECT_FALSE(store.remove("../outside"));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "data" / "outside"));
  // "x" is a valid name, so this write may succeed; what counts is that the file does not land one
  // level up, in "data".
  EXPECT_FALSE(store.write("x", {}) && std::filesystem::exists(temp.path() / "data" / "x"));
}

TEST_F(FileStoreTest, UnusableFolderOrEntryFailsCalmly) {
  test_support::TempFolder other;
  const auto blocker = other.write("file", "not a folder");
  // A path below a regular file can never become a folder, so making it fails whatever the
  // permissions are.
  FileStore blocked(blocker / "stores");
  EXPECT_FALSE(blocked.write("a", bytesOf("x")));
  EXPECT_EQ(blocked.read("a"), std::nullopt);

  FileStore store(storeFolder);
  std::filesystem::create_directories(storeFolder / "dir");
  EXPECT_EQ(store.read("dir"), std::nullopt);
  EXPECT_TRUE(store.exists("dir")) << "something is in the way, so it is not a first start";
  EXPECT_FALSE(store.write("dir", bytesOf("x")));
  // The refused write must not leave its temporary file next to the folder that was in the way.
  EXPECT_EQ(filesInStoreFolder(), (std::vector<std::string>{"dir"}));
}

/// A FileStore whose reports are kept for the test.
struct ReportedStore {
  // The callback holds the address of this object, so it must not be copied or moved while the
  // store is in use.
  explicit ReportedStore(const std::filesystem::path& folder)
      : store(folder, [this](const std::string& line) { lines.push_back(line); }) {}
  [[nodiscard]] bool reported(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  // Declared before the store, because the store already reports from its constructor when it
  // removes unfinished writes, and the list has to exist by then.
  std::vector<std::string> lines;
  FileStore store;
};

TEST_F(FileStoreTest, AnEntryThatIsNoFileIsNeverOpenedAndIsKeptAsideLikeADamagedStore) {
  test_support::TempFolder outside;
  const auto target = outside.write("elsewhere", "not the store's to read");
  // Each case puts something other than a regular file at the store's path. Links are refused as
  // such, even if they lead to a readable file.
  const struct {
    const char* name;
    const char* kind;  // as reported
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"FIFO", "a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"folder", "a folder",
       [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); }},
      {"link to a file", "a symbolic link",
       [&](const std::filesystem::path& p) { std::filesystem::create_symlink(target, p); }},
      {"dangling link", "a symbolic link",
       [&](const std::filesystem::path& p) { std::filesystem::create_symlink(outside.path() / "none", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty folder; a symbolic link is removed itself, not the file it
    // points to.
    std::filesystem::remove_all(storeFolder);
    std::filesystem::create_directories(storeFolder);
    const auto path = storeFolder / "save";
    c.make(path);
    ReportedStore reported(storeFolder);
    FileStore& store = reported.store;

    // Opening a FIFO to read waits for a writer: if read() does, this opens the
    // other end after a while so the test ends (and fails) instead of hanging.
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool done = false;
    bool unblocked = false;
    std::thread watchdog([&] {
      std::unique_lock lock(mutex);
      // Checking the flag as well covers a notification sent before the wait began and wake-ups
      // without a cause.
      if (doneSignal.wait_for(lock, std::chrono::seconds(3), [&] { return done; })) return;
      // With O_NONBLOCK this open fails at once if nobody is reading the FIFO, so the watchdog
      // cannot get stuck itself.
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      unblocked = true;
    });
    const auto read = store.read("save");
    {
      // Set under the mutex so that the change cannot fall between the watchdog's check and its
      // wait, which would cost the full three seconds.
      std::lock_guard lock(mutex);
      done = true;
    }
    doneSignal.notify_all();
    watchdog.join();
    // The flag is read without the lock, which is fine only after the join above.
    EXPECT_FALSE(unblocked) << "read() blocked on the entry";
    EXPECT_EQ(read, std::nullopt);
    EXPECT_TRUE(reported.reported(path.string()) && reported.reported(c.kind))
        << (reported.lines.empty() ? "nothing reported" : reported.lines.back());

    // The entry itself has to be looked at: following the dangling link would find nothing and
    // make the name appear free.
    EXPECT_TRUE(store.exists("save"));
    // Renames the entry, so a link is moved and its target stays where it is. The path is then
    // free for the new file.
    ASSERT_TRUE(store.keepAside("save", ".unreadable-1"));
    EXPECT_TRUE(
        reported.reported("kept \"" + path.string() + "\" aside as \"" + path.string() + ".unreadable-1\""));
    ASSERT_TRUE(store.write("save", bytesOf("fresh")));
    EXPECT_EQ(store.read("save"), bytesOf("fresh"));
    // Proves that the new content went into a file of its own and not through the link into the
    // outside folder.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the store's to read");
  }
}

TEST_F(FileStoreTest, UnfinishedWritesOfOurNamingAreRemovedWhenTheStoreOpens) {
  std::filesystem::create_directories(storeFolder);
  // The pattern is a dot, a valid store name, a dot and exactly six letters or digits. Each of the
  // others below misses it in at least one part.
  const std::vector<std::string> ours = {".save.Ab12Cd", ".save.zzzzzz", ".Other_store-2.000000"};
  const std::vector<std::string> notOurs = {
      "save",                // a store
      "save.unreadable-17",  // a kept-aside store
      ".save.Ab12C",         // five characters
      ".save.Ab12Cd7",       // seven
      ".save.Ab-2Cd",        // not of mkstemp's alphabet
      ".bad name.Ab12Cd",    // no store name
      ".hidden",
  };
  for (const auto& file : ours) std::ofstream(storeFolder / file) << "half-written";
  for (const auto& file : notOurs) std::ofstream(storeFolder / file) << "keep";
  std::filesystem::create_directories(storeFolder / ".folder.Ab12Cd" / "inside");  // not a file: left alone

  // The clean-up happens in the constructor, so the leftovers are gone before the first read or
  // write.
  ReportedStore reported(storeFolder);
  std::vector<std::string> expected = notOurs;
  expected.emplace_back(".folder.Ab12Cd");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesInStoreFolder(), expected);
  for (const auto& file : ours) EXPECT_TRUE(reported.reported((storeFolder / file).string())) << file;
  // One line for each removed file and no more: what is left alone is not reported.
  EXPECT_EQ(reported.lines.size(), ours.size());
  EXPECT_EQ(reported.store.read("save"), bytesOf("keep"));

  FileStore missing(temp.path() / "never-made");  // no folder yet: nothing to clean, nothing made
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "never-made"));
}

TEST_F(FileStoreTest, FoldersItMakesArePrivateWhateverTheUmask) {
  // The umask takes bits away from the mode asked for: 0 would leave a default folder open to
  // everybody, and 0777 would leave even a request for 0700 with no rights at all. Getting 0700
  // under all four means the store cannot rely on the mode passed at creation.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0777}}) {
    SCOPED_TRACE(mask);
    // The folders must be made anew under each mask, as existing ones keep their mode.
    std::filesystem::remove_all(temp.path() / "data");
    const mode_t old = ::umask(mask);
    FileStore store(storeFolder);
    const bool written = store.write("a", bytesOf("1"));
    ::umask(old);
    // Checked only after the umask is restored, because it applies to the whole process and a
    // failing ASSERT leaves the test at once.
    ASSERT_TRUE(written);
    for (const auto& folder : {temp.path() / "data", storeFolder}) {
      struct stat info {};
      ASSERT_EQ(::stat(folder.c_str(), &info), 0);
      // The mask 07777 drops the file type but keeps the setuid, setgid and sticky bits, so these
      // must be clear as well.
      EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
  }
  struct stat info {};
  ASSERT_EQ(::stat(temp.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u) << "a folder that was there is left as it was (mkdtemp's)";
}

TEST_F(FileStoreTest, WritesThatFailAreReportedByPath) {
  test_support::TempFolder other;
  const auto blocker = other.write("file", "not a folder");
  ReportedStore blocked(blocker / "stores");
  EXPECT_FALSE(blocked.store.write("a", bytesOf("x")));
  EXPECT_TRUE(blocked.reported("cannot make the folder \"" + (blocker / "stores").string() + "\""));

  ReportedStore inTheWay(storeFolder);
  // A folder with something in it cannot be replaced by renaming a file over it.
  std::filesystem::create_directories(storeFolder / "dir" / "x");
  EXPECT_FALSE(inTheWay.store.write("dir", bytesOf("x")));
  // The report names the path of the store itself, not that of a temporary file the caller knows
  // nothing about.
  EXPECT_TRUE(inTheWay.reported("cannot write \"" + (storeFolder / "dir").string() + "\""));
}

}  // namespace
}  // namespace tessilon::platform::runtime
