/*
 * Feeds byte streams to a RelayFramer and compares the events that come out. The framer first
 * looks for a subscribe frame, which gives the channel, and after that for JSON frames, dropping
 * what lies between. The helpers turn events into short strings, so a whole run compares as one
 * vector. The same stream is tried whole, cut in two at every place and byte by byte; other tests
 * check the size bound and that dropped bytes are not kept.
 */
#include "server/relay_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vandrel::server::RelayFramer;

namespace {

// Events written as "S:channel", "F:frame" or "X" (oversize).
std::vector<std::string> drain(RelayFramer& framer) {
  std::vector<std::string> out;
  // One feed can complete several events, so next() is called until it has nothing more to give.
  while (auto event = framer.next()) {
    switch (event->kind) {
      case RelayFramer::Kind::Subscribe: out.push_back("S:" + std::string(event->text)); break;
      case RelayFramer::Kind::Frame: out.push_back("F:" + std::string(event->text)); break;
      case RelayFramer::Kind::Oversize: out.push_back("X"); break;
    }
  }
  return out;
}

// Each call makes a new framer, so no state passes from one case to the next. Draining after every
// piece also shows what the framer does with an incomplete frame between reads.
std::vector<std::string> feedInPieces(const std::vector<std::string>& pieces, size_t max = 1 << 20) {
  RelayFramer framer(max);
  std::vector<std::string> out;
  for (const auto& piece : pieces) {
    framer.feed(piece);
    for (auto& e : drain(framer)) out.push_back(e);
  }
  return out;
}

// The markers are part of the constants because a frame event carries them too, while a subscribe
// event carries only the channel name.
const std::string kF1 = "__JSON__START__{\"a\":1}__JSON__END__";
const std::string kF2 = "__JSON__START__{\"b\":\"x y\"}__JSON__END__";

}  // namespace

TEST(RelayFramer, CutsStreams) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"subscribe then two frames in one read",
       {"__SUBSCRIBE__room1__ENDSUBSCRIBE__" + kF1 + kF2},
       {"S:room1", "F:" + kF1, "F:" + kF2}},
      {"bytes before the subscribe frame are dropped",
       {"GET / HTTP/1.1\r\n" + kF1 + "__SUBSCRIBE__c__ENDSUBSCRIBE__" + kF2},
       {"S:c", "F:" + kF2}},
      {"garbage and line breaks between frames are dropped",
       {"__SUBSCRIBE__c__ENDSUBSCRIBE__\r\nnoise" + kF1 + "\n\x01\x02zz" + kF2 + "tail"},
       {"S:c", "F:" + kF1, "F:" + kF2}},
      {"an end marker before the start marker is not taken",
       {"__SUBSCRIBE__c__ENDSUBSCRIBE____JSON__END__" + kF1},
       {"S:c", "F:" + kF1}},
      {"a later subscribe frame is just garbage",
       {"__SUBSCRIBE__a__ENDSUBSCRIBE____SUBSCRIBE__b__ENDSUBSCRIBE__" + kF1},
       {"S:a", "F:" + kF1}},
      {"an empty channel name is a channel",
       {"__SUBSCRIBE____ENDSUBSCRIBE__" + kF1},
       {"S:", "F:" + kF1}},
      {"the first end marker closes the frame, start markers inside stay",
       {"__SUBSCRIBE__c__ENDSUBSCRIBE____JSON__START__x__JSON__START__y__JSON__END__"},
       {"S:c", "F:__JSON__START__x__JSON__START__y__JSON__END__"}},
      {"an unfinished frame waits", {"__SUBSCRIBE__c__ENDSUBSCRIBE____JSON__START__{\"a\""}, {"S:c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(feedInPieces(c.pieces), c.events) << c.name;
}

TEST(RelayFramer, SplitAtEveryByteGivesTheSameEvents) {
  const std::string stream = "junk__SUB" "SCRIBE__lobby__ENDSUBSCRIBE__" + kF1 + "--" + kF2 + kF1;
  const auto whole = feedInPieces({stream});
  // One subscribe and three frames; the leading junk and the dashes give no event.
  ASSERT_EQ(whole.size(), 4u);
  // The cut runs from 0 to the full size inclusive, so an empty first piece and an empty second
  // piece are covered as well.
  for (size_t cut = 0; cut <= stream.size(); ++cut)
    EXPECT_EQ(feedInPieces({stream.substr(0, cut), stream.substr(cut)}), whole) << "cut at " << cut;
  std::vector<std::string> bytes;
  for (char c : stream) bytes.emplace_back(1, c);
  EXPECT_EQ(feedInPieces(bytes), whole);
}

TEST(RelayFramer, FrameOverTheBoundEndsTheConnection) {
  const std::string subscribe = "__SUBSCRIBE__c__ENDSUBSCRIBE__";
  const size_t max = 64;
  // The start marker has 15 characters and the end marker 13, 28 in all. With a bound of 64, 36
  // letters make exactly 64 bytes and pass, and 37 make 65 and do not.
  std::string fits = "__JSON__START__" + std::string(max - 28, 'a') + "__JSON__END__";
  std::string over = "__JSON__START__" + std::string(max - 27, 'a') + "__JSON__END__";
  EXPECT_EQ(feedInPieces({subscribe + fits}, max), (std::vector<std::string>{"S:c", "F:" + fits}));
  // The good frame behind the oversize one gives no event: after an X the framer yields nothing
  // more.
  EXPECT_EQ(feedInPieces({subscribe + over + kF1}, max), (std::vector<std::string>{"S:c", "X"}));
  // Without its end marker the frame is cut off as soon as it passes the bound.
  EXPECT_EQ(feedInPieces({subscribe, "__JSON__START__", std::string(max, 'b')}, max),
            (std::vector<std::string>{"S:c", "X"}));
  // The subscribe frame has the same bound.
  EXPECT_EQ(feedInPieces({"__SUBSCRIBE__" + std::string(max, 'c')}, max),
            (std::vector<std::string>{"X"}));
}

TEST(RelayFramer, GarbageDoesNotPileUp) {
  RelayFramer framer;
  const std::string noise(4096, 'z');
  for (int i = 0; i < 1024; ++i) {
    framer.feed(noise);
    EXPECT_FALSE(framer.next());
  }
  // Some tail may have to stay, as it could be the beginning of a marker. The longest opening
  // marker has 15 characters, so at most 14 bytes need to wait.
  EXPECT_LT(framer.pending(), 16u);
  framer.feed("__SUBSCRIBE__c__ENDSUBSCRIBE__");
  ASSERT_TRUE(framer.next());
  // Once subscribed the framer looks for a different marker, so dropping is checked again in that
  // state.
  for (int i = 0; i < 1024; ++i) {
    framer.feed(noise);
    EXPECT_FALSE(framer.next());
  }
  EXPECT_LT(framer.pending(), 16u);
}
