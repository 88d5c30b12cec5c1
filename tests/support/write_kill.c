// Preloaded into the real game by the kill tests (never linked into anything): counts the
// writes into the documents database's files (data.db and its -wal, -shm and -journal; the
// dictionary of the same name is only read) and kills the process with SIGKILL just before
// the one numbered VANDREL_KILL_AT_WRITE. With VANDREL_WRITE_COUNT_FILE the count so far is
// kept in that file, so a whole run tells how many writes it made. VANDREL_WRITE_FILES names
// other databases to count as well, by the start of their file names ("data.db,banners.db").
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

static atomic_long counted;

// Whether name starts with one of the comma-separated prefixes of the list.
static int listed(const char* name, const char* list) {
  while (*list) {
    const char* end = strchr(list, ',');
    const size_t len = end ? (size_t)(end - list) : strlen(list);
    if (len > 0 && strncmp(name, list, len) == 0) return 1;
    if (!end) break;
    list = end + 1;
  }
  return 0;
}

static int documentsDatabase(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = 0;
  const char* base = strrchr(path, '/');
  const char* files = getenv("VANDREL_WRITE_FILES");
  return base && listed(base + 1, files && *files ? files : "data.db");
}

static void beforeWrite(int fd) {
  if (!documentsDatabase(fd)) return;
  const long n = atomic_fetch_add(&counted, 1) + 1;
  const char* at = getenv("VANDREL_KILL_AT_WRITE");
  if (at && atol(at) == n) kill(getpid(), SIGKILL);
  const char* out = getenv("VANDREL_WRITE_COUNT_FILE");
  if (!out) return;
  const int f = (int)syscall(SYS_openat, AT_FDCWD, out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (f < 0) return;
  char text[32];
  const int len = snprintf(text, sizeof text, "%ld\n", n);
  if (syscall(SYS_write, f, text, (size_t)len) < 0) {
  }
  syscall(SYS_close, f);
}

ssize_t write(int fd, const void* buf, size_t count) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  beforeWrite(fd);
  return real(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  beforeWrite(fd);
  return real(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off64_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t, off64_t))dlsym(RTLD_NEXT, "pwrite64");
  beforeWrite(fd);
  return real(fd, buf, count, offset);
}
