#include "checklib/conversation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "checklib/check_stream.h"
#include "checklib/report.h"
#include "tablecheck/interact.h"
#include "tablecheck/readers.h"
#include "tablecheck/validate.h"
#include "tests/support/child.h"

namespace tablecheck {
namespace {

using testing::RunInChild;

// A contestant's program in a thread of the child: it answers each line
// that it reads from `from_interactor` with "= " and the line, then leaves
// the conversation, closing both its ends, after `lines` of them.
std::thread Contestant(int from_interactor, int to_interactor, int lines) {
  return std::thread([=] {
    FILE* in = fdopen(from_interactor, "r");
    char* line = nullptr;
    size_t capacity = 0;
    for (int i = 0; i < lines && getline(&line, &capacity, in) > 0; ++i) {
      const std::string answer = std::string("= ") + line;
      if (write(to_interactor, answer.data(), answer.size()) < 0) break;
    }
    free(line);
    std::fclose(in);
    close(to_interactor);
  });
}

// Runs `body` in a child whose OutputStream reads the contestant's words and
// whose messages go to it; the contestant answers `lines` lines.
testing::ChildOutcome Converse(int lines, const std::function<void()>& body) {
  return RunInChild([&] {
    alarm(20);  // a conversation that waits on itself fails here instead of hanging
    int to_program[2], from_program[2];
    if (pipe(to_program) != 0 || pipe(from_program) != 0) std::_Exit(98);
    std::thread program = Contestant(to_program[0], from_program[1], lines);
    program.detach();
    ConnectContestant(from_program[0], to_program[1], "the program");
    body();
  });
}

TEST(ConversationTest, WhatIsSentReachesTheProgramBeforeTheInteractorWaitsForItsAnswer) {
  const auto outcome = Converse(5, [] {
    for (int i = 1; i <= 4; ++i) {
      SendToContestant("? %d\n", i * 10);
      if (i % 2 == 1) {
        std::string line;
        ReadLine(OutputStream, 100, &line);
        if (line != "= ? " + std::to_string(i * 10)) std::_Exit(10 + i);
      } else {
        // Strict readers, to whom every byte counts: the line's end is its last.
        std::string word;
        ReadStrictWord(OutputStream, "=?", 1, 1, "sign", &word);
        ReadSpace(OutputStream);
        ReadStrictWord(OutputStream, "=?", 1, 1, "sign", &word);
        ReadSpace(OutputStream);
        if (ReadStrictInt(OutputStream, 1, 100, "y") != i * 10) std::_Exit(10 + i);
        ReadNewline(OutputStream);
      }
    }
    // A long message, beyond the buffer, whole.
    SendToContestant("%s\n", std::string(200000, 'x').c_str());
    std::string line;
    ReadLine(OutputStream, 300000, &line);
    if (line != "= " + std::string(200000, 'x')) std::_Exit(20);
    std::_Exit(0);
  });
  EXPECT_EQ(outcome.exit_code, 0) << outcome.console;
}

TEST(ConversationTest, AProgramThatLeftTheConversationIsTheContestantsFault) {
  const auto outcome = Converse(1, [] {
    SendToContestant("? 1\n");
    std::string line;
    ReadLine(OutputStream, 100, &line);
    // The program has closed its input: what is sent now finds no reader.
    for (int i = 0; i < 100000; ++i) SendToContestant("? %d\n", i);
    FlushToContestant();
    std::_Exit(0);
  });
  EXPECT_EQ(outcome.exit_code, 2) << outcome.console;
  EXPECT_NE(outcome.console.find("nothing reads what the interactor sends"), std::string::npos)
      << outcome.console;
}

TEST(ConversationTest, TheEndOfTheRunSendsWhatIsLeftWhateverBecomesOfIt) {
  const auto outcome = Converse(0, [] {
    SendToContestant("! done\n");
    usleep(100000);  // the program has left by now
    FlushToContestantAtEnd();
    std::_Exit(0);
  });
  EXPECT_EQ(outcome.exit_code, 0) << outcome.console;
}

TEST(ConversationTest, OutsideAConversationSendingIsTheJurysFault) {
  const auto outcome = RunInChild([] { SendToContestant("? 1\n"); });
  EXPECT_EQ(outcome.exit_code, 5) << outcome.console;
}

}  // namespace
}  // namespace tablecheck
