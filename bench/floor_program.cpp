// The floor for pravix: the least a converter can do that reads a drawing and leaves its NC
// program durably in place, to measure pravix against. The drawing is read whole into memory;
// the program's bytes are those pravix wrote for that drawing, read whole from the file given
// (they stand in for the formatting, which costs the floor nothing more than this read); then
// they are written as pravix writes them: a new file beside the target (created exclusively),
// one write, fsync, rename over the target, fsync of the folder. No parsing, no checks.
//   floor_program DRAWING PROGRAM TARGET
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Fail(const char* what, const std::string& name) {
  std::perror((std::string(what) + " " + name).c_str());
  std::exit(1);
}

// The whole file in one buffer, grown as a plain reader grows it.
std::string ReadWhole(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("open", name);
  std::string text;
  std::size_t size = 0;
  for (;;) {
    if (text.size() - size < (1 << 16)) text.resize(text.size() * 2 + (1 << 16));
    const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
    if (got < 0) Fail("read", name);
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  text.resize(size);
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void WriteDurably(const std::string& target, const std::string& text) {
  const std::string temp = FolderOf(target) + "/.floor_program.tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) Fail("create", temp);
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) Fail("write", temp);
    done += static_cast<std::size_t>(put);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) Fail("fsync", temp);
  if (::rename(temp.c_str(), target.c_str()) != 0) Fail("rename", target);
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || ::fsync(folder) != 0) Fail("fsync", FolderOf(target));
  ::close(folder);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: floor_program DRAWING PROGRAM TARGET\n");
    return 2;
  }
  const std::string drawing = ReadWhole(argv[1]);
  const std::string program = ReadWhole(argv[2]);
  if (drawing.empty()) Fail("empty drawing", argv[1]);
  WriteDurably(argv[3], program);
  return 0;
}
