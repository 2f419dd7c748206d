#pragma once
// A postprocessor state for the NC writer's tests: the annotated example's configuration, a
// contour store the test fills, and the program kept on the output channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "platform/console/scripted_console.h"
#include "postproc/nc/arc_move.h"
#include "postproc/nc/nc_program.h"
#include "postproc/nc/straight_move.h"
#include "postproc/nc/walk.h"
#include "postproc/route/saw_point_location.h"
#include "postproc/start/pravix_run.h"
#include "postproc/start/pravix_state.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace nc_test {

struct Vertex {
  float x = 0;
  float y = 0;
  float bulge = 0;
};

class NcRig {
 public:
  NcRig() {
    postproc::PravixConfig& c = p.config;
    c.sawPointTolerance = 1;
    c.turnBlockWord = "TURN";
    c.turnAngleParameter = "RA";
    c.blockNumberParameter = "RB";
    c.rotationLimit = 0;
    c.inCutTurnLimit = 5;
    c.shortCutTurnLimit = 30;
    c.shortCutLength = 20;
    c.startText[1] = "START-1";
    c.startText[2] = "START-2";
    c.startTextCount = 2;
    c.endText[1] = "END-1";
    c.endTextCount = 1;
    for (int letter = 1; letter <= 26; ++letter) {
      c.letterCommand[letter] = std::string("CMD-") + static_cast<char>('A' + letter - 1);
    }
    c.letterCommand[postproc::LETTER_R] = "R-ON";
    c.letterROffCommand = "R-OFF";
    p.nc.parameterBlock = "N7 R42<>0 M17";
    p.nameNumber = 471;

    channels.OpenOutput(postproc::OUTPUT_CHANNEL, (folder_ / "OUT.CNC").string());
  }
  ~NcRig() { channels.DiscardAll(); }
  NcRig(const NcRig&) = delete;
  NcRig& operator=(const NcRig&) = delete;

  // Appends a polyline with its vertices; closed sets the flags value 1.
  void AddPolyline(const std::vector<Vertex>& vertices, bool closed) {
    postproc::ContourStore& s = p.store;
    s.polylineCount = s.polylineCount + 1;
    s.polylineFlags[s.polylineCount] = closed ? 1 : 0;
    for (const Vertex& v : vertices) {
      s.pointCount = s.pointCount + 1;
      s.pointX[s.pointCount] = v.x;
      s.pointY[s.pointCount] = v.y;
      s.pointBulge[s.pointCount] = v.bulge;
      s.pointPolyline[s.pointCount] = s.polylineCount;
    }
  }
  void AddSawPoint(float x, float y, const std::string& text) {
    postproc::ContourStore& s = p.store;
    s.sawPointCount = s.sawPointCount + 1;
    s.sawPointX[s.sawPointCount] = x;
    s.sawPointY[s.sawPointCount] = y;
    s.sawPointText[s.sawPointCount] = text;
  }

  // The writers, on the segment of the walk that ends at vertex e in p.nc.direction.
  void WriteStraightMove(int e) {
    postproc::NcWriter w = p.Writer();
    postproc::WriteStraightMove(w, postproc::SegmentOfWalk(p.store, p.nc, e));
  }
  void WriteArcMove(int e) {
    postproc::NcWriter w = p.Writer();
    postproc::WriteArcMove(w, postproc::SegmentOfWalk(p.store, p.nc, e));
  }
  void WriteCarriedIncrement() {
    postproc::NcWriter w = p.Writer();
    postproc::WriteCarriedIncrement(w);
  }
  void WriteLetterCommands(const std::string& text) {
    postproc::NcWriter w = p.Writer();
    postproc::WriteLetterCommands(w, text);
  }
  // Where saw point k lies, found as the run finds it: through the grid of the store.
  postproc::SawPointLocation Locate(int k) {
    postproc::KeepPolylineEnds(p.store);
    return postproc::LocateSawPoints(p.store, p.config.sawPointTolerance)[k];
  }

  const std::string& Written() const { return channels.Written(postproc::OUTPUT_CHANNEL); }
  // The program's lines without their CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string& text = Written();
    std::size_t begin = 0;
    while (begin < text.size()) {
      const std::size_t end = text.find("\r\n", begin);
      if (end == std::string::npos) {
        lines.push_back(text.substr(begin) + "<no CR LF>");
        break;
      }
      lines.push_back(text.substr(begin, end - begin));
      begin = end + 2;
    }
    return lines;
  }
  // The move blocks' words from " G" on, without the block number assignment.
  std::vector<std::string> Moves() const {
    std::vector<std::string> moves;
    for (const std::string& line : Lines()) {
      const std::size_t g = line.find(" G");
      if (g == std::string::npos) continue;
      std::string move = line.substr(g + 1);
      const std::size_t rb = move.find(" RB:=");
      if (rb != std::string::npos) move.erase(rb, move.find(' ', rb + 1) - rb);
      moves.push_back(move);
    }
    return moves;
  }

  platform::ScriptedConsole console;
  common::Channels channels;
  postproc::Pravix p{console, channels};

 private:
  test_support::TempFolder folder_{"nc-rig"};
};

// A fixture file's bytes.
inline std::string FixtureBytes(const std::string& relative) {
  return test_support::FixtureText(relative);
}

// Value of the word that starts with `letter` (" X", " Y", ...) in an NC line, 0 without it.
inline double WordValue(const std::string& line, const std::string& word) {
  const std::size_t at = line.find(" " + word);
  if (at == std::string::npos) return 0;
  return std::stod(line.substr(at + 1 + word.size()));
}

}  // namespace nc_test
