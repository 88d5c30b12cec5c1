#include "server/http_request_reader.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vandrel::server {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// A chunk-size line: at most 16 hex digits and a short extension.
constexpr std::size_t kMaxChunkLine = 256;
// A spent request whose room is kept for the next one on the connection, so a kept-alive
// client's requests do not allocate anew each time; a larger one gives its room back.
constexpr std::size_t kKeptRequestBytes = 4 * 1024;
constexpr std::size_t kKeptFields = 32;
// Room for this many fields is made at once; a head with more grows it.
constexpr std::size_t kUsualFields = 8;

// Header names and tokens are ASCII: compared here without the locale's help, which costs a
// call per letter on every request.
constexpr char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

constexpr std::array<bool, 256> kTokenChars = [] {
  std::array<bool, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = table[c - 'a' + 'A'] = true;
  for (char c : std::string_view("!#$%&'*+-.^_`|~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

// The bytes a field value may not hold: controls other than the tab, and DEL.
constexpr std::array<bool, 256> kBadValueBytes = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = c != '\t';
  table[0x7F] = true;
  return table;
}();

bool isToken(std::string_view text) {
  for (char c : text)
    if (!kTokenChars[static_cast<unsigned char>(c)]) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whether a comma-separated header value holds the token (any case).
bool listHas(std::string_view list, std::string_view token) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (sameText(trim(list.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

bool decimal(std::string_view text, std::size_t& value) {
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return true;
}

}  // namespace

std::string_view HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (sameText(key, name)) return value;
  return {};
}

std::string_view HttpRequest::path() const {
  return std::string_view(target).substr(0, target.find('?'));
}

void HttpRequestReader::feed(std::string_view bytes) {
  if (state_ == State::Done) return;
  compact();
  buffer_.append(bytes);
}

void HttpRequestReader::compact() {
  if (pos_ == 0) return;
  if (pos_ == buffer_.size()) {
    buffer_.clear();
    // A large request's room is given back once it is done with.
    if (buffer_.capacity() > 64 * 1024) buffer_.shrink_to_fit();
  } else {
    buffer_.erase(0, pos_);
  }
  pos_ = 0;
}

bool HttpRequestReader::takeContinue() {
  return std::exchange(continuePending_, false);
}

HttpRequestReader::Status HttpRequestReader::fail(Status status) {
  state_ = State::Done;
  buffer_.clear();
  buffer_.shrink_to_fit();
  pos_ = 0;
  current_ = {};
  spare_ = {};
  return status;
}

void HttpRequestReader::recycle(HttpRequest&& done) {
  if (state_ == State::Done || done.target.capacity() > kKeptRequestBytes ||
      done.body.capacity() > kKeptRequestBytes || done.headers.capacity() > kKeptFields)
    return;
  done.method.clear();
  done.target.clear();
  done.headers.clear();
  done.body.clear();
  done.keepAlive = true;
  spare_ = std::move(done);
}

HttpRequestReader::Status HttpRequestReader::handOut(HttpRequest& out) {
  out = std::move(current_);
  current_ = std::move(spare_);
  spare_ = {};
  state_ = State::Head;
  continuePending_ = false;
  return Status::Ready;
}

HttpRequestReader::Status HttpRequestReader::next(HttpRequest& out) {
  for (;;) {
    const std::string_view data = std::string_view(buffer_).substr(pos_);
    switch (state_) {
      case State::Done:
        return Status::Bad;

      case State::Head: {
        const Status status = readHead();
        if (status != Status::Ready) return status;
        break;
      }

      case State::Body: {
        const std::size_t take = std::min(remaining_, data.size());
        current_.body.append(data.substr(0, take));
        pos_ += take;
        remaining_ -= take;
        if (remaining_ > 0) return Status::NeedMore;
        return handOut(out);
      }

      case State::ChunkSize: {
        const Status status = readChunkSize();
        if (status != Status::Ready) return status;
        break;
      }

      case State::ChunkData: {
        const std::size_t take = std::min(remaining_, data.size());
        current_.body.append(data.substr(0, take));
        pos_ += take;
        remaining_ -= take;
        if (remaining_ > 0) return Status::NeedMore;
        state_ = State::ChunkEnd;
        break;
      }

      case State::ChunkEnd:
        if (data.size() < kLineEnd.size()) return Status::NeedMore;
        if (data.substr(0, kLineEnd.size()) != kLineEnd) return fail(Status::Bad);
        pos_ += kLineEnd.size();
        state_ = State::ChunkSize;
        break;

      case State::Trailer: {
        const Status status = readTrailer();
        if (status != Status::Ready) return status;
        return handOut(out);
      }
    }
  }
}

HttpRequestReader::Status HttpRequestReader::readHead() {
  const std::string_view data = std::string_view(buffer_).substr(pos_);
  const std::size_t end = data.find(kHeadEnd);
  if (end == std::string_view::npos) {
    return data.size() > limits_.maxHeadBytes ? fail(Status::HeadTooLarge) : Status::NeedMore;
  }
  if (end + kHeadEnd.size() > limits_.maxHeadBytes) return fail(Status::HeadTooLarge);
  std::string_view head = data.substr(0, end);
  pos_ += end + kHeadEnd.size();

  // Request line: method, target, version, one blank between each.
  const std::size_t lineEnd = head.find(kLineEnd);
  const std::string_view line = head.substr(0, lineEnd);
  head = lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
  const std::size_t sp1 = line.find(' ');
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos) return fail(Status::Bad);
  const std::string_view method = line.substr(0, sp1);
  const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string_view version = line.substr(sp2 + 1);
  if (method.empty() || !isToken(method)) return fail(Status::Bad);
  if (target.empty() || target.front() != '/') return fail(Status::Bad);
  for (char c : target)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return fail(Status::Bad);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return fail(Status::Bad);

  // Read into the room of the last request when it was handed back.
  HttpRequest& request = current_;
  request.method = method;
  request.target = target;
  request.headers.reserve(kUsualFields);
  while (!head.empty()) {
    const std::size_t next = head.find(kLineEnd);
    const std::string_view field = head.substr(0, next);
    head = next == std::string_view::npos ? std::string_view{} : head.substr(next + 2);
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos || colon == 0) return fail(Status::Bad);
    const std::string_view name = field.substr(0, colon);
    if (!isToken(name)) return fail(Status::Bad);
    const std::string_view value = trim(field.substr(colon + 1));
    for (char c : value)
      if (kBadValueBytes[static_cast<unsigned char>(c)]) return fail(Status::Bad);
    request.headers.emplace_back(name, value);
  }

  // The body's length: one declared length, or chunks; never both, never two lengths.
  bool chunked = false;
  bool haveLength = false;
  std::size_t length = 0;
  for (const auto& [name, value] : request.headers) {
    if (sameText(name, "Transfer-Encoding")) {
      if (chunked || !sameText(value, "chunked")) return fail(Status::Bad);
      chunked = true;
    } else if (sameText(name, "Content-Length")) {
      std::size_t n = 0;
      if (!decimal(value, n) || (haveLength && n != length)) return fail(Status::Bad);
      haveLength = true;
      length = n;
    }
  }
  if (chunked && haveLength) return fail(Status::Bad);
  if (haveLength && length > limits_.maxBodyBytes) return fail(Status::TooLarge);

  const std::string_view connection = request.header("Connection");
  request.keepAlive = version == "HTTP/1.1" ? !listHas(connection, "close")
                                            : listHas(connection, "keep-alive");
  const bool bodyToCome = chunked || length > 0;
  continuePending_ = bodyToCome && sameText(request.header("Expect"), "100-continue");
  if (chunked) {
    state_ = State::ChunkSize;
  } else {
    remaining_ = length;
    state_ = State::Body;
  }
  return Status::Ready;
}

HttpRequestReader::Status HttpRequestReader::readChunkSize() {
  const std::string_view data = std::string_view(buffer_).substr(pos_);
  const std::size_t end = data.find(kLineEnd);
  if (end == std::string_view::npos)
    return data.size() > kMaxChunkLine ? fail(Status::Bad) : Status::NeedMore;
  if (end > kMaxChunkLine) return fail(Status::Bad);
  std::string_view digits = data.substr(0, end);
  digits = trim(digits.substr(0, digits.find(';')));
  if (digits.empty() || digits.size() > 16) return fail(Status::Bad);
  std::size_t size = 0;
  for (char c : digits) {
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                                                             : -1;
    if (v < 0) return fail(Status::Bad);
    size = size * 16 + static_cast<std::size_t>(v);
  }
  pos_ += end + kLineEnd.size();
  if (size == 0) {
    trailerBytes_ = 0;
    state_ = State::Trailer;
    return Status::Ready;
  }
  // The same bound as a declared length, counted over every chunk so far.
  if (size > limits_.maxBodyBytes - current_.body.size()) return fail(Status::TooLarge);
  remaining_ = size;
  state_ = State::ChunkData;
  return Status::Ready;
}

HttpRequestReader::Status HttpRequestReader::readTrailer() {
  for (;;) {
    const std::string_view data = std::string_view(buffer_).substr(pos_);
    const std::size_t end = data.find(kLineEnd);
    if (end == std::string_view::npos)
      return trailerBytes_ + data.size() > limits_.maxHeadBytes ? fail(Status::HeadTooLarge)
                                                                : Status::NeedMore;
    pos_ += end + kLineEnd.size();
    if (end == 0) return Status::Ready;  // the empty line that ends the body
    trailerBytes_ += end + kLineEnd.size();
    if (trailerBytes_ > limits_.maxHeadBytes) return fail(Status::HeadTooLarge);
  }
}

}  // namespace vandrel::server
