#pragma once
// The polar machine on the recording console: the NC words of examples/telban-polar.cfg,
// aTolerance 2, tolerances of 0.5 for the check words, and the view -100 .. 540 by -100 of
// TestTelban, so the rotation centre (0, 250) is pixel (100, 130).
#include <string>

#include "fake_graphics_console.h"
#include "simulator/core/telban_state.h"
#include "simulator/polar/polar_block.h"
#include "simulator/polar/polar_move.h"

namespace simulator_test {

struct PolarTelban : TestTelban {
  PolarTelban() {
    simulator::TelbanConfig& config = telban.config;
    config.machineName = "BRESKAL";
    config.machineCode = simulator::MACHINE_BRESKAL;
    config.aTolerance = 2;
    config.markWord = "PKT=";
    config.startRadiusWord = "RADIUS=";
    config.startAngleWord = "WINKEL=";
    config.headerEndWord = "BEGINN";
    config.lengthCheckWord = "PL=";
    config.radiusCheckWord = "PR=";
    config.angleCheckWord = "PW=";
    config.lengthTolerance = 0.5f;
    config.radiusTolerance = 0.5f;
    config.angleTolerance = 0.5f;
    config.highlightWord = "HELL";
    config.alertMarkWord = "STOPP";
    config.moveModeOffWord = "TRENN";
    config.moveModeOnWord = "LEER";
    telban.run.pass.inHeader = 0;
  }

  // The machine position as the end of a header with these start values leaves it.
  void StartAt(double radius, double angle) {
    telban.run.polarRadius = radius;
    telban.run.polarAngle = 270 - angle;
  }

  // One block as the polar pass reads it: the per-line values cleared, the block read.
  void Block(const std::string& line) {
    simulator::RunState& run = telban.run;
    run.line = {};
    run.ncLine = line;
    simulator::ReadPolarBlock(telban);
  }
  // A block and the key check passed: the machine stands at the block's end.
  void Step(const std::string& line) {
    Block(line);
    simulator::TakePolarEndValues(telban.run);
  }
};

}  // namespace simulator_test
