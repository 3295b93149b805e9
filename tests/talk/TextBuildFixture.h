#pragma once
// A folder with texts/, src/ and out/ for scripts/texts.py, run on it the way CMake runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

struct ScriptRun {
  int status = 0;
  std::string errors;
};

class TextBuildFixture : public ::testing::Test {
 protected:
  TextBuildFixture() {
    std::filesystem::create_directories(dir / "texts");
    std::filesystem::create_directories(dir / "src");
    std::filesystem::create_directories(dir / "out");
  }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // `generate` writes into out/, `check` reads src/; the script's error output is kept.
  ScriptRun Run(const std::string& command) {
    const std::string args = command == "generate" ? " --out " + (dir / "out") : " --src " + (dir / "src");
    const std::string line = "/usr/bin/python3 " DODEZA_SOURCE_DIR "/scripts/texts.py " + command + " --texts " +
                             (dir / "texts") + args + " 2>" + (dir / "errors.txt");
    ScriptRun run;
    run.status = std::system(line.c_str());
    run.errors = Read("errors.txt");
    return run;
  }
  TempDir dir;
};
