/* The floor of making a list: walk a tree with nftw (one status call per
 * entry) and read every byte of every regular file once through a 128 KiB
 * buffer, on THREADS threads (default 1) that each claim the next file.
 * Prints the file and byte counts; exits 1 when anything could not be read.
 *
 *   ReadFloor DIR [THREADS]
 */
#define _XOPEN_SOURCE 700
#include <fcntl.h>
#include <ftw.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char** paths;
static size_t count, capacity;
static size_t next;
static long long bytes;
static int failed;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static int visit(const char* path, const struct stat* st, int type, struct FTW* ftw) {
  (void)st;
  (void)ftw;
  if (type != FTW_F) return 0;
  if (count == capacity) {
    capacity = capacity ? capacity * 2 : 4096;
    paths = realloc(paths, capacity * sizeof *paths);
    if (!paths) return 1;
  }
  paths[count] = strdup(path);
  if (!paths[count]) return 1;
  ++count;
  return 0;
}

static void* reader(void* unused) {
  (void)unused;
  static __thread char buffer[131072];
  long long mine = 0;
  int bad = 0;
  for (;;) {
    size_t i = __atomic_fetch_add(&next, 1, __ATOMIC_RELAXED);
    if (i >= count) break;
    int fd = open(paths[i], O_RDONLY);
    if (fd < 0) {
      bad = 1;
      continue;
    }
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) mine += n;
    if (n < 0) bad = 1;
    close(fd);
  }
  pthread_mutex_lock(&lock);
  bytes += mine;
  failed |= bad;
  pthread_mutex_unlock(&lock);
  return NULL;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: %s DIR [THREADS]\n", argv[0]);
    return 2;
  }
  int threads = argc == 3 ? atoi(argv[2]) : 1;
  if (threads < 1 || threads > 64) threads = 1;
  if (nftw(argv[1], visit, 64, FTW_PHYS) != 0) return 1;
  pthread_t helpers[64];
  for (int t = 1; t < threads; ++t) pthread_create(&helpers[t], NULL, reader, NULL);
  reader(NULL);
  for (int t = 1; t < threads; ++t) pthread_join(helpers[t], NULL);
  printf("%zu files, %lld bytes\n", count, bytes);
  return failed;
}
