/*
 * Builds the game's stage files in memory from fixture descriptions and writes them into a
 * temporary folder that becomes the working folder for the fixture's life. A stage becomes a
 * binary root file holding one record per map, plus, per map, a text grid of chip ids and a text
 * list of objects drawn from the picture and the listed objects. Each AddStage also rewrites the
 * stage list with every stage added so far, and LoadList then has the game read it back. Select
 * only sets MapState's world, stage and map and loads nothing.
 */
#include "support/StageFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "stage/MapState.h"
#include "stage/StageList.h"

namespace {
// The four bytes go out in the machine's own byte order, with no conversion; AppendFloat does the
// same for a float.
void AppendInt(std::string& out, int32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}
void AppendFloat(std::string& out, float v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}

// Objects of the picture first (row by row), then the listed ones.
std::vector<FixtureObject> AllObjects(const FixtureMap& m) {
  // A picture object takes its tile from its place, whatever its legend entry held: a 'P' in row
  // 3, column 5 becomes tileX 5, tileY 3.
  std::vector<FixtureObject> all;
  for (size_t r = 0; r < m.picture.size(); ++r) {
    const std::string& row = m.picture[r];
    for (size_t c = 0; c < row.size(); ++c) {
      auto it = m.objectLegend.find(row[c]);
      if (it == m.objectLegend.end()) continue;
      FixtureObject o = it->second;
      o.tileX = static_cast<float>(c);
      o.tileY = static_cast<float>(r);
      all.push_back(o);
    }
  }
  all.insert(all.end(), m.objects.begin(), m.objects.end());
  return all;
}
}  // namespace

FixtureMap::FixtureMap() {
  // A character missing from chipLegend is written as chip 0.
  chipLegend = {{'#', 1}, {'=', 100}, {'/', 4}, {'\\', 5}, {'~', 52}, {'|', 22}};
  objectLegend = {{'P', FixtureObject{0, 0, 300}}};
}

FixtureMap FixtureMap::FromPicture(std::vector<std::string> rows, int mapNumber) {
  FixtureMap m;
  m.map = mapNumber;
  m.picture = std::move(rows);
  return m;
}

int FixtureMap::Width() const {
  // An explicit width wins; otherwise the longest row sets it, and shorter rows are padded with
  // chip 0 in the map text.
  if (widthTiles) return *widthTiles;
  size_t w = 0;
  for (const std::string& row : picture) w = std::max(w, row.size());
  return static_cast<int>(w);
}

int FixtureMap::Height() const { return heightTiles ? *heightTiles : static_cast<int>(picture.size()); }

std::string BuildStageListBytes(const std::vector<std::pair<int, int>>& worldStage) {
  std::string out;
  for (const auto& [world, stage] : worldStage) {
    AppendInt(out, world);
    AppendInt(out, stage);
  }
  return out;
}

std::string BuildMapRecordBytes(const FixtureMap& m) {
  std::string out;
  AppendInt(out, m.map);
  // 256 zero bytes follow the map number.
  out.append(256, '\0');
  AppendInt(out, m.graphicsSet);
  AppendInt(out, m.bgm);
  AppendInt(out, m.Width());
  AppendInt(out, m.Height());
  AppendInt(out, m.scrollAngle);
  AppendFloat(out, m.scrollSpeed);
  AppendInt(out, m.chipset);
  AppendInt(out, 0);
  return out;
}

std::string BuildStageRootBytes(const FixtureStage& s) {
  // The literal's constructor stops at the first NUL, so this is "BML"; resize pads it to eight
  // bytes and the next line makes it "BML1" and four zeros.
  std::string out = "BML\0\0\0\0\0";
  out.resize(8);
  out[3] = '1';
  // Cut to 255 characters and padded to 256, so the name always ends in at least one NUL.
  std::string name = s.name.substr(0, 255);
  name.resize(256, '\0');
  out += name;
  AppendInt(out, s.stage);
  AppendInt(out, s.world);
  AppendInt(out, static_cast<int32_t>(s.maps.size()));
  for (const FixtureMap& m : s.maps) out += BuildMapRecordBytes(m);
  return out;
}

std::string BuildMapDatText(const FixtureMap& m) {
  if (m.mapDatText) return *m.mapDatText;
  std::string out;
  int w = m.Width(), h = m.Height();
  // A width or height of 0 or 20000, for example, falls back to the picture's own size, so the
  // grid stays bounded.
  if (w <= 0 || h <= 0 || w > 10000 || h > 10000) {  // a hostile record size: the picture's own
    FixtureMap own = m;
    own.widthTiles.reset();
    own.heightTiles.reset();
    w = own.Width();
    h = own.Height();
  }
  for (int r = 0; r < h; ++r) {
    // Rows past the picture come out as all zeros.
    const std::string row = r < static_cast<int>(m.picture.size()) ? m.picture[static_cast<size_t>(r)] : "";
    for (int c = 0; c < w; ++c) {
      int id = 0;
      if (c < static_cast<int>(row.size())) {
        auto it = m.chipLegend.find(row[static_cast<size_t>(c)]);
        if (it != m.chipLegend.end()) id = it->second;
      }
      // Ids are separated by single spaces, and each row ends in CR LF.
      if (c) out += ' ';
      out += std::to_string(id);
    }
    out += "\r\n";
  }
  return out;
}

std::string BuildEnemyDatText(const FixtureMap& m) {
  if (m.enemyDatText) return *m.enemyDatText;
  std::string out = "# tileX tileY kind mode speed param extra\n";
  for (const FixtureObject& o : AllObjects(m)) {
    char line[256];
    // %g drops a float's trailing zeros, so a tileX of 12.0 prints as 12.
    std::snprintf(line, sizeof(line), "%g %g %d %d %g %d %d\n", o.tileX, o.tileY, o.kind, o.mode,
                  static_cast<double>(o.speed), o.param, o.extra);
    out += line;
  }
  return out;
}

StageFixture::StageFixture() {
  if (dir_.path().empty()) throw std::runtime_error("StageFixture: no temporary folder");
  // dir_'s path, without its last character.
  folder_ = dir_.path().substr(0, dir_.path().size() - 1);
  previous_ = std::filesystem::current_path().string();
  std::filesystem::create_directories(folder_ + "/stage");
  std::filesystem::create_directories(folder_ + "/data/stage");
  std::filesystem::current_path(folder_);
}

StageFixture::~StageFixture() {
  std::error_code ec;
  // Members are destroyed after this body, so the working folder moves away before dir_ deletes
  // it.
  std::filesystem::current_path(previous_, ec);  // before dir_ removes the folder
}

void StageFixture::WriteFile(const std::string& relativePath, const std::string& bytes) {
  std::filesystem::path p = std::filesystem::path(folder_) / relativePath;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void StageFixture::WriteStageList(const std::vector<std::pair<int, int>>& worldStage) {
  WriteFile("stage/stagelist.bin", BuildStageListBytes(worldStage));
}

void StageFixture::AddStage(const FixtureStage& s) {
  // World 2, stage 3 gives stage/2_3Root.bml, and its map 1 gives data/stage/2_3_1Map.dat and
  // data/stage/2_3_1Enemy.dat.
  WriteFile("stage/" + std::to_string(s.world) + "_" + std::to_string(s.stage) + "Root.bml", BuildStageRootBytes(s));
  for (const FixtureMap& m : s.maps) {
    std::string stem =
        "data/stage/" + std::to_string(s.world) + "_" + std::to_string(s.stage) + "_" + std::to_string(m.map);
    if (m.writeMapDat) WriteFile(stem + "Map.dat", BuildMapDatText(m));
    if (m.writeEnemyDat) WriteFile(stem + "Enemy.dat", BuildEnemyDatText(m));
  }
  // Adding the same stage twice lists it twice.
  listed_.emplace_back(s.world, s.stage);
  WriteStageList(listed_);
}

void StageFixture::LoadList() {
  CreateStageList();
  FreeStageList();
  LoadStageList();
}

void StageFixture::Select(int world, int stage, int map) {
  MapState.world = world;
  MapState.stage = stage;
  MapState.map = map;
}
