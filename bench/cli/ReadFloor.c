/* The floor of making a list: walk a tree with nftw and read every byte of
 * every regular file once through a 128 KiB buffer. Prints the file and
 * byte counts; exits 1 when anything could not be read.
 *
 *   ReadFloor DIR
 */
#define _XOPEN_SOURCE 700
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <unistd.h>

static char buffer[131072];
static long long files, bytes;
static int failed;

static int visit(const char* path, const struct stat* st, int type, struct FTW* ftw) {
  (void)st;
  (void)ftw;
  if (type != FTW_F) return 0;
  int fd = open(path, O_RDONLY);
  if (fd < 0) {
    failed = 1;
    return 0;
  }
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes += n;
  if (n < 0) failed = 1;
  close(fd);
  ++files;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  if (nftw(argv[1], visit, 64, FTW_PHYS) != 0) return 1;
  printf("%lld files, %lld bytes\n", files, bytes);
  return failed;
}
