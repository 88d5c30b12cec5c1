/*
 * Works as a state machine over one buffer: feed() appends received bytes, and repeated next()
 * calls advance through them, giving one subscribe event and then frames, until an oversize one
 * stops it for good. pos_ marks the first unconsumed byte and scan_ the place where the search for
 * a closing marker resumes, so code that shifts the buffer must move both. Event texts are views
 * into that buffer, to be used before feed() or trim() runs again.
 */
#include "server/relay_framer.h"

#include <algorithm>

namespace vandrel::server {

void RelayFramer::feed(std::string_view bytes) {
  if (state_ == State::Broken) return;
  // Compact before growing, so a long stream of small frames never holds more than one read.
  if (pos_ == buffer_.size()) {
    trim();
  } else if (pos_ > 4096 && pos_ * 2 > buffer_.size()) {
    buffer_.erase(0, pos_);
    // After a finished frame scan_ still lies behind pos_; the min stops the unsigned subtraction
    // from wrapping.
    scan_ -= std::min(scan_, pos_);
    pos_ = 0;
  }
  buffer_.append(bytes);
}

void RelayFramer::trim() {
  if (pos_ != buffer_.size()) return;
  buffer_.clear();
  if (buffer_.capacity() > 64 * 1024) buffer_.shrink_to_fit();
  scan_ -= std::min(scan_, pos_);
  pos_ = 0;
}

void RelayFramer::keepTailFor(std::string_view marker) {
  // A marker may be split between two reads. For the 13 characters of kSubscribeStart the last 12
  // bytes stay: with 100 bytes waiting from position 0, pos_ becomes 88.
  std::size_t keep = marker.size() - 1;
  if (buffer_.size() - pos_ > keep) pos_ = buffer_.size() - keep;
}

std::optional<RelayFramer::Event> RelayFramer::next() {
  std::string_view data(buffer_);
  for (;;) {
    switch (state_) {
      case State::Broken:
        return std::nullopt;

      case State::SeekSubscribe: {
        std::size_t at = data.find(kSubscribeStart, pos_);
        if (at == std::string_view::npos) {
          keepTailFor(kSubscribeStart);
          return std::nullopt;
        }
        pos_ = at;
        scan_ = at + kSubscribeStart.size();
        state_ = State::InSubscribe;
        break;
      }

      case State::InSubscribe: {
        std::size_t at = data.find(kSubscribeEnd, scan_);
        std::size_t length = (at == std::string_view::npos ? data.size() : at + kSubscribeEnd.size()) - pos_;
        if (length > maxFrameBytes_) {
          state_ = State::Broken;
          return Event{Kind::Oversize, {}};
        }
        if (at == std::string_view::npos) {
          scan_ = std::max(scan_, data.size() - std::min(data.size(), kSubscribeEnd.size() - 1));
          return std::nullopt;
        }
        std::size_t channelAt = pos_ + kSubscribeStart.size();
        pos_ = at + kSubscribeEnd.size();
        state_ = State::SeekFrame;
        return Event{Kind::Subscribe, data.substr(channelAt, at - channelAt)};
      }

      case State::SeekFrame: {
        std::size_t at = data.find(kFrameStart, pos_);
        if (at == std::string_view::npos) {
          keepTailFor(kFrameStart);
          return std::nullopt;
        }
        pos_ = at;
        scan_ = at + kFrameStart.size();
        state_ = State::InFrame;
        break;
      }

      case State::InFrame: {
        std::size_t at = data.find(kFrameEnd, scan_);
        std::size_t end = at == std::string_view::npos ? data.size() : at + kFrameEnd.size();
        // An unfinished frame is measured too, so the bound applies without waiting for its end
        // marker.
        if (end - pos_ > maxFrameBytes_) {
          state_ = State::Broken;
          return Event{Kind::Oversize, {}};
        }
        if (at == std::string_view::npos) {
          // Steps back 12 bytes, one less than the end marker, in case it has partly arrived. With
          // a frame at 0 and 500 bytes held, scan_ becomes 488; the max keeps it from falling back
          // into the opening marker.
          scan_ = std::max(scan_, data.size() - std::min(data.size(), kFrameEnd.size() - 1));
          return std::nullopt;
        }
        std::size_t frameAt = pos_;
        pos_ = end;
        state_ = State::SeekFrame;
        return Event{Kind::Frame, data.substr(frameAt, end - frameAt)};
      }
    }
  }
}

}  // namespace vandrel::server
