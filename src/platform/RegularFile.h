#pragma once
// Opening a file for reading only when it is a regular file. The open itself never blocks, so a
// pipe, a device or anything else standing at the path is not waited on; such a path counts as
// missing, as a file that is not there.
#include <cstdio>
#include <string>

// A read-only descriptor (close-on-exec, blocking reads), or -1.
int OpenRegularFile(const std::string& path);
// The same as a "rb" stream, or null.
FILE* OpenRegularFileStream(const std::string& path);
