#pragma once
// Cuts one relay connection's byte stream into its subscribe frame and the relay frames that
// follow. Anything outside a frame is dropped; a frame that grows past the bound ends the
// connection. Frames come out exactly as received, markers included, so they can be passed on
// unchanged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel::server {

inline constexpr std::string_view kSubscribeStart = "__SUBSCRIBE__";
inline constexpr std::string_view kSubscribeEnd = "__ENDSUBSCRIBE__";
inline constexpr std::string_view kFrameStart = "__JSON__START__";
inline constexpr std::string_view kFrameEnd = "__JSON__END__";
inline constexpr std::size_t kDefaultMaxFrameBytes = std::size_t{1} << 20;

class RelayFramer {
 public:
  enum class Kind { Subscribe, Frame, Oversize };
  struct Event {
    Kind kind;
    // Subscribe: the channel name; Frame: the whole frame. Valid until the next feed().
    std::string_view text;
  };

  explicit RelayFramer(std::size_t maxFrameBytes = kDefaultMaxFrameBytes)
      : maxFrameBytes_(maxFrameBytes) {}

  void feed(std::string_view bytes);
  // The next complete event, or nothing until more bytes arrive. After Oversize the
  // connection is done and nothing more comes out.
  std::optional<Event> next();

  bool subscribed() const { return state_ == State::SeekFrame || state_ == State::InFrame; }
  // Bytes held for a marker or frame not yet complete.
  std::size_t pending() const { return buffer_.size() - pos_; }
  // The memory it holds, for the relay's overall bound.
  std::size_t held() const { return buffer_.capacity(); }
  // Gives back the room of what next() has taken out, once nothing waits in it; the relay
  // calls it when it has taken every event out.
  void trim();

 private:
  enum class State { SeekSubscribe, InSubscribe, SeekFrame, InFrame, Broken };

  // Drops everything consumed except a tail that may still begin the marker.
  void keepTailFor(std::string_view marker);

  std::size_t maxFrameBytes_;
  State state_ = State::SeekSubscribe;
  std::string buffer_;
  std::size_t pos_ = 0;   // start of what is still unconsumed
  std::size_t scan_ = 0;  // where the search for the closing marker resumes
};

}  // namespace vandrel::server
