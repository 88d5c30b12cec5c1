/*
 * Tests the incremental HTTP request reader on plain strings, without sockets. Bytes are fed in,
 * and the reader is then asked for the next request, answering with a finished one, a wish for
 * more bytes or a kind of refusal. Unused bytes stay in the reader, so its state carries over from
 * one request to the next, and several tests depend on that. The same input must give the same
 * answer however it is cut up.
 */
#include "server/http_request_reader.h"

#include <gtest/gtest.h>

using vandrel::server::HttpReadLimits;
using vandrel::server::HttpRequest;
using vandrel::server::HttpRequestReader;
using Status = HttpRequestReader::Status;

namespace {

// Feeds the bytes one at a time or whole, and gives what the reader ends with.
Status readAll(const std::string& bytes, HttpRequest& request, bool byteByByte,
               HttpReadLimits limits = {100, 64}) {
  // By default the tests allow a head of 100 bytes and a body of 64, small enough for the cases to
  // spell out both sides of each bound.
  HttpRequestReader reader(limits);
  Status status = Status::NeedMore;
  if (!byteByByte) {
    reader.feed(bytes);
    // With all bytes present a single call must decide. NeedMore here is a real result and not a
    // reason to call again.
    return reader.next(request);
  }
  for (char c : bytes) {
    reader.feed(std::string_view(&c, 1));
    status = reader.next(request);
    // Stops at the first decision, so a refusal may come before the input is used up, and later
    // bytes are not fed.
    if (status != Status::NeedMore) return status;
  }
  return status;
}

}  // namespace

TEST(HttpRequestReader, OneSizeCheckWhateverTheEncoding) {
  struct Case {
    const char* what;
    std::string bytes;
    Status status;
    std::string body;
  };
  const std::string head = "POST /g.php HTTP/1.1\r\nHost: x\r\n";
  // Chunk sizes are hex: 20 is 32 bytes, so two such chunks meet the bound of 64, while 20 and 21
  // make 65 and are refused at the size line, before the data. Sixteen f digits are the largest
  // 64-bit value, which would wrap a plain running sum. One digit more is Bad, not TooLarge.
  const Case cases[] = {
      {"declared length", head + "Content-Length: 5\r\n\r\nabcde", Status::Ready, "abcde"},
      {"no body", "GET / HTTP/1.1\r\n\r\n", Status::Ready, ""},
      {"length at the bound", head + "Content-Length: 64\r\n\r\n" + std::string(64, 'b'),
       Status::Ready, std::string(64, 'b')},
      {"length past the bound", head + "Content-Length: 65\r\n\r\n", Status::TooLarge, ""},
      {"chunks", head + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\nT: 1\r\n\r\n",
       Status::Ready, "abcde"},
      {"chunks at the bound",
       head + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'c') + "\r\n20\r\n" +
           std::string(32, 'c') + "\r\n0\r\n\r\n",
       Status::Ready, std::string(64, 'c')},
      {"chunks summed past the bound",
       head + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'c') + "\r\n21\r\n",
       Status::TooLarge, ""},
      {"one huge chunk", head + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n",
       Status::TooLarge, ""},
      {"chunk size too long", head + "Transfer-Encoding: chunked\r\n\r\n10000000000000000\r\n",
       Status::Bad, ""},
      {"chunk size not hex", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", Status::Bad, ""},
      {"chunk without its line end",
       head + "Transfer-Encoding: chunked\r\n\r\n1\r\naXX", Status::Bad, ""},
      {"length and chunks", head + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
       Status::Bad, ""},
      {"two different lengths", head + "Content-Length: 3\r\nContent-Length: 4\r\n\r\n",
       Status::Bad, ""},
      {"other coding", head + "Transfer-Encoding: gzip\r\n\r\n", Status::Bad, ""},
      {"length not a number", head + "Content-Length: -1\r\n\r\n", Status::Bad, ""},
      {"head past its bound", head + "X: " + std::string(100, 'h') + "\r\n\r\n",
       Status::HeadTooLarge, ""},
      {"head without end past its bound", "GET /" + std::string(200, 'a'), Status::HeadTooLarge,
       ""},
      {"no version", "GET /\r\n\r\n", Status::Bad, ""},
      {"other version", "GET / HTTP/2.0\r\n\r\n", Status::Bad, ""},
      {"target not a path", "GET http://x/ HTTP/1.1\r\n\r\n", Status::Bad, ""},
      {"header without colon", "GET / HTTP/1.1\r\nbroken\r\n\r\n", Status::Bad, ""},
      {"blank in a header name", "GET / HTTP/1.1\r\nA b: c\r\n\r\n", Status::Bad, ""},
  };
  for (const Case& c : cases) {
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (byteByByte ? ", byte by byte" : ", whole"));
      HttpRequest request;
      EXPECT_EQ(readAll(c.bytes, request, byteByByte), c.status);
      // The body is compared only for a finished request. The cases promise nothing about what a
      // refused one holds.
      if (c.status == Status::Ready) {
        EXPECT_EQ(request.body, c.body);
      }
    }
  }
}

TEST(HttpRequestReader, KeepAliveByVersionAndPipelinedRequestsInOrder) {
  HttpRequestReader reader;
  // Four whole requests and the start of a fifth arrive in one feed. Each body is one byte by its
  // declared length, so the next method name must not be taken into it.
  reader.feed(
      "POST /a?x=1 HTTP/1.1\r\nContent-Length: 1\r\n\r\n1"
      "POST /b HTTP/1.1\r\nconnection: Close\r\ncontent-length: 1\r\n\r\n2"
      "GET /c HTTP/1.0\r\n\r\n"
      "GET /d HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"
      "GET /e HT");
  // HTTP/1.1 stays open unless told to close, HTTP/1.0 closes unless told to keep alive. Field
  // names and the value Close are matched without regard to case, and path() leaves out the query.
  const std::pair<const char*, bool> expected[] = {
      {"/a", true}, {"/b", false}, {"/c", false}, {"/d", true}};
  for (const auto& [path, keepAlive] : expected) {
    HttpRequest request;
    ASSERT_EQ(reader.next(request), Status::Ready) << path;
    EXPECT_EQ(request.path(), path);
    EXPECT_EQ(request.keepAlive, keepAlive) << path;
  }
  HttpRequest request;
  EXPECT_EQ(reader.next(request), Status::NeedMore);
  // The cut-off fifth request counts as begun. The flag clears once its remaining bytes arrive and
  // it is handed out.
  EXPECT_TRUE(reader.midRequest());
  reader.feed("TP/1.1\r\n\r\n");
  EXPECT_EQ(reader.next(request), Status::Ready);
  EXPECT_FALSE(reader.midRequest());
}

TEST(HttpRequestReader, AContinueIsAskedForOnlyWhileTheBodyIsToCome) {
  HttpRequestReader reader;
  reader.feed("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
  HttpRequest request;
  EXPECT_EQ(reader.next(request), Status::NeedMore);
  // The head asks for a go-ahead and its body is still missing, so one is due. Taking it clears
  // it, so the second call gives false and it cannot be sent twice.
  EXPECT_TRUE(reader.takeContinue());
  EXPECT_FALSE(reader.takeContinue());
  reader.feed("ok");
  EXPECT_EQ(reader.next(request), Status::Ready);
  // The body comes along with the head this time, so no go-ahead is due although the client asked
  // for one.
  reader.feed("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nok");
  EXPECT_EQ(reader.next(request), Status::Ready);
  EXPECT_FALSE(reader.takeContinue());
}

TEST(HttpRequestReader, ARequestReadIntoTheRoomOfASpentOneKeepsNothingOfIt) {
  HttpRequestReader reader;
  // The first request has the longest target, the most fields, a chunked body and a close.
  // Whatever a later, shorter request wrongly kept of it would show in a comparison below.
  reader.feed(
      "POST /first/path/of/some/length?q=1 HTTP/1.1\r\nConnection: close\r\nX-Old: kept?\r\n"
      "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"
      "GET /b HTTP/1.1\r\nHost: h\r\n\r\n"
      "POST /c HTTP/1.1\r\nContent-Length: 2\r\n\r\nde");
  struct Expected {
    const char* method;
    const char* target;
    std::size_t fields;
    const char* body;
    bool keepAlive;
  };
  // The 3 fields are Connection, X-Old and Transfer-Encoding. The empty body and the keep-alive of
  // /b would fail first if the old values stayed.
  const Expected expected[] = {{"POST", "/first/path/of/some/length?q=1", 3, "abc", false},
                               {"GET", "/b", 1, "", true},
                               {"POST", "/c", 1, "de", true}};
  for (const Expected& e : expected) {
    HttpRequest request;
    ASSERT_EQ(reader.next(request), Status::Ready) << e.target;
    EXPECT_EQ(request.method, e.method);
    EXPECT_EQ(request.target, e.target);
    EXPECT_EQ(request.headers.size(), e.fields) << e.target;
    EXPECT_EQ(request.body, e.body);
    EXPECT_EQ(request.keepAlive, e.keepAlive) << e.target;
    // Must come after the checks, since the moved-from request can no longer be relied on. Each
    // round starts with a new HttpRequest, so old storage can come back only through the reader.
    reader.recycle(std::move(request));
  }
}
