// How many threads read from the disk: the folder walk lists folders and the
// CRC pass reads files on this many threads, so one setting bounds both.
#pragma once

// 0 (the default) takes the processors this process may run on, at most
// four; 1 reads on the calling thread alone; a negative count counts as 0.
void SetReadingThreads(int threads);

// The thread count in force, at least 1.
int ReadingThreads();
