#include "engine/net/curl_http_client.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/console.h"

namespace engine {

namespace {

// Transfers running at once; the rest wait, in the order they were sent. Each running one
// holds a socket (and a download its file), so a list of a thousand pictures must not start a
// thousand of them.
constexpr size_t kMaxRunningTransfers = 16;
// Of those, downloads: the pictures of a long list queue among themselves and leave room for
// the gateways' requests.
constexpr size_t kMaxRunningDownloads = 8;

struct Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  Owner owner;
  HttpCallback onReply;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::FILE* file = nullptr;
  std::string partPath;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  HttpReply reply;
  size_t received = 0;   // body bytes so far, into the reply or the file
  bool tooLarge = false;  // stopped at the body limit
  bool fileFailed = false;  // the download's file could not be opened

  bool isDownload() const { return !request.downloadPath.empty(); }

  bool openPart() {
    if (fileFailed) return false;
    partPath = request.downloadPath + ".part";
    file = std::fopen(partPath.c_str(), "wb");
    if (file) return true;
    consoleLine("Download could not be written to " + partPath + ": " + std::strerror(errno));
    partPath.clear();
    fileFailed = true;
    return false;
  }

  ~Transfer() {
    if (file) std::fclose(file);
    if (headerList) curl_slist_free_all(headerList);
    if (easy) curl_easy_cleanup(easy);
    if (!partPath.empty()) {
      std::error_code ec;
      std::filesystem::remove(partPath, ec);
    }
  }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // A reply that never ends must not take the memory or the disk with it: stop at the limit.
  if (n > t->request.bodyLimit() - t->received) {
    t->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->received += n;
  if (!t->isDownload()) {
    t->reply.body.append(data, n);
    return n;
  }
  // The file is opened when the first bytes of a successful answer come, so that a transfer
  // still waiting for its server holds no file; an error page is not kept at all.
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 300) return n;
  if (!t->file && !t->openPart()) return 0;  // curl ends the transfer with a write error
  return std::fwrite(data, 1, n, t->file);
}

// Keeps the headers of the last response only (a redirect starts a new set).
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    t->reply.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    size_t b = value.find_first_not_of(" \t");
    value = b == std::string::npos ? std::string() : value.substr(b);
    t->reply.headers.push_back({line.substr(0, colon), value});
  }
  return n;
}

}  // namespace

struct CurlHttpClient::Impl {
  CURLM* multi = nullptr;
  HttpRequestId nextId = 1;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;  // running
  std::deque<std::unique_ptr<Transfer>> waiting;           // sent, not started yet
  std::vector<std::unique_ptr<Transfer>> unstarted;         // could not be started

  // The transfer is set up before it is added; a request that cannot even be set up still
  // answers, as a network error, on the next poll.
  bool setUp(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.request.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.request.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // curl sends a request again by itself only when it went on a connection used before; one
    // closed after each answer keeps a redirect's next request off it too.
    if (t.request.sendOnce) {
      curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    // A declared length past the limit is refused before any of the body comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.bodyLimit()));
    // Form posts carry exactly the headers the caller gives; plain fetches may take compression.
    if (t.request.method != HttpRequest::Method::Post) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    for (const auto& h : t.request.headers) {
      std::string line = h.name + ": " + h.value;
      curl_slist* grown = curl_slist_append(t.headerList, line.c_str());
      if (!grown) return false;
      t.headerList = grown;
    }
    // curl would otherwise add "Expect: 100-continue" to larger posts and wait for it, and an
    // "Accept" of its own.
    if (t.request.method == HttpRequest::Method::Post) {
      for (const char* drop : {"Expect:", "Accept:"}) {
        curl_slist* grown = curl_slist_append(t.headerList, drop);
        if (!grown) return false;
        t.headerList = grown;
      }
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return true;
  }

  // Starts waiting transfers, oldest first, while there is room; a download that finds no
  // room lets a later request that is not one go first.
  void startWaiting() {
    size_t downloads = 0;
    for (const auto& [easy, t] : transfers) downloads += t->isDownload();
    for (auto it = waiting.begin(); it != waiting.end() && transfers.size() < kMaxRunningTransfers;) {
      if ((*it)->isDownload() && downloads >= kMaxRunningDownloads) {
        ++it;
        continue;
      }
      std::unique_ptr<Transfer> t = std::move(*it);
      it = waiting.erase(it);
      if (!multi || !setUp(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        consoleLine("HTTP request could not be started: " + urlForLog(t->request.url));
        t->reply.networkError = true;
        t->reply.error = "request could not be started";
        unstarted.push_back(std::move(t));
        continue;
      }
      downloads += t->isDownload();
      CURL* key = t->easy;
      transfers.emplace(key, std::move(t));
    }
  }

  void finish(Transfer& t, CURLcode code) {
    HttpReply& r = t.reply;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      const std::string limit = std::to_string(t.request.bodyLimit());
      consoleLine("HTTP reply from " + urlForLog(t.request.url) + " dropped: larger than " +
                  limit + " bytes");
      r.networkError = true;
      r.error = "reply larger than " + limit + " bytes";
      r.body.clear();
    } else if (code != CURLE_OK) {
      r.networkError = true;
      r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
      r.body.clear();
    } else {
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    }
    if (t.isDownload() && r.ok() && !t.file) t.openPart();  // an empty body is an empty file
    if (t.file) {
      bool written = std::fclose(t.file) == 0;
      t.file = nullptr;
      if (written && r.ok()) {
        std::error_code ec;
        std::filesystem::rename(t.partPath, t.request.downloadPath, ec);
        if (!ec) {
          t.partPath.clear();
          r.downloadedPath = t.request.downloadPath;
        } else {
          consoleLine("Download could not be saved as " + t.request.downloadPath + ": " + ec.message());
        }
      }
    }
  }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);  // counted by libcurl; paired in the destructor
  impl_->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& [easy, t] : impl_->transfers) curl_multi_remove_handle(impl_->multi, easy);
  impl_->transfers.clear();
  impl_->waiting.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
  curl_global_cleanup();
}

HttpRequestId CurlHttpClient::send(HttpRequest request, Owner owner, HttpCallback onReply) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->request = std::move(request);
  t->owner = std::move(owner);
  t->onReply = std::move(onReply);
  HttpRequestId id = t->id;
  impl_->waiting.push_back(std::move(t));
  impl_->startWaiting();
  return id;
}

void CurlHttpClient::poll() {
  Impl& m = *impl_;
  std::vector<std::unique_ptr<Transfer>> done = std::move(m.unstarted);
  m.unstarted.clear();

  // A transfer whose owner has gone is cancelled rather than left to run on, or to start.
  for (auto it = m.transfers.begin(); it != m.transfers.end();) {
    if (!it->second->owner.alive()) {
      curl_multi_remove_handle(m.multi, it->first);
      it = m.transfers.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(m.waiting, [](const std::unique_ptr<Transfer>& t) { return !t->owner.alive(); });
  m.startWaiting();

  int running = 0;
  curl_multi_perform(m.multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = m.transfers.find(msg->easy_handle);
    if (it == m.transfers.end()) continue;
    CURLcode code = msg->data.result;
    curl_multi_remove_handle(m.multi, it->first);
    m.finish(*it->second, code);
    done.push_back(std::move(it->second));
    m.transfers.erase(it);
  }
  m.startWaiting();

  // Callbacks run last, so one may send new requests or drop its owner safely.
  for (auto& t : done) {
    if (t->owner.alive() && t->onReply) t->onReply(t->reply);
  }
}

size_t CurlHttpClient::inFlight() const {
  return impl_->transfers.size() + impl_->waiting.size() + impl_->unstarted.size();
}

}  // namespace engine
