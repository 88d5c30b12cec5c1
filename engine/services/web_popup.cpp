/*
 * Walks a chain of pages over HTTP: each visit offers its address to the listener, sends a
 * request, and on the reply visits the next address, fails, or leaves the popup open on that page.
 * Opening and closing both reset the lifetime that replies are bound to and raise the generation,
 * so a late reply or a listener that re-enters the popup cannot disturb the newer state. The
 * recording variant keeps the same generation rule without any network.
 */
#include "engine/services/web_popup.h"

#include <algorithm>
#include <cctype>

#include "engine/core/console.h"
#include "engine/net/http_client.h"

namespace engine {

namespace {

constexpr int kMaxHops = 20;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

HttpWebPopup::~HttpWebPopup() = default;

// Searches a lower-cased copy but cuts from the original: both have the same length, so positions
// agree and the target keeps its case. A content of "0; url='/Next?a=1&amp;b=2'" gives
// /Next?a=1&b=2.
std::string HttpWebPopup::refreshTarget(const std::string& html) {
  std::string low = lower(html);
  size_t meta = low.find("http-equiv=\"refresh\"");
  if (meta == std::string::npos) meta = low.find("http-equiv='refresh'");
  if (meta == std::string::npos) return {};
  size_t tagStart = low.rfind('<', meta);
  size_t tagEnd = low.find('>', meta);
  if (tagStart == std::string::npos || tagEnd == std::string::npos) return {};
  // Searched from the start of the tag, since content may stand before http-equiv.
  size_t content = low.find("content=", tagStart);
  if (content == std::string::npos || content > tagEnd) return {};
  size_t url = low.find("url=", content);
  if (url == std::string::npos || url > tagEnd) return {};
  size_t b = url + 4;
  if (b < tagEnd && (html[b] == '\'' || html[b] == '"')) ++b;
  size_t e = html.find_first_of("\"'>", b);
  if (e == std::string::npos || e > tagEnd) e = tagEnd;
  std::string target = html.substr(b, e - b);
  // The page's own text escapes "&" in attributes.
  for (size_t p; (p = target.find("&amp;")) != std::string::npos;) target.replace(p, 5, "&");
  return target;
}

std::string HttpWebPopup::resolve(const std::string& base, const std::string& target) {
  if (target.find("://") != std::string::npos) return target;
  size_t scheme = base.find("://");
  if (scheme == std::string::npos) return target;
  // Keeps the base's scheme with its colon, and the target brings its own slashes.
  if (target.rfind("//", 0) == 0) return base.substr(0, scheme + 1) + target;
  size_t hostEnd = base.find('/', scheme + 3);
  std::string origin = hostEnd == std::string::npos ? base : base.substr(0, hostEnd);
  if (!target.empty() && target[0] == '/') return origin + target;
  std::string path = hostEnd == std::string::npos ? "/" : base.substr(hostEnd);
  // The query goes first, because a slash inside it would mislead the search for the last folder.
  // A base path of /a/b?q=/z becomes /a/b, then /a/, so the target "c" ends up as /a/c.
  path = path.substr(0, path.find_first_of("?#"));
  return origin + path.substr(0, path.rfind('/') + 1) + target;
}

void HttpWebPopup::open(const std::string& url, Owner owner, WebPopupListener listener) {
  visit_.reset();
  ++generation_;
  owner_ = std::move(owner);
  listener_ = std::move(listener);
  open_ = true;
  visit(url, 0);
}

void HttpWebPopup::close() {
  visit_.reset();
  ++generation_;
  open_ = false;
  listener_ = {};
}

void HttpWebPopup::fail(const std::string& error) {
  // Copied before close() clears the listener. The handler then runs with the popup already
  // closed, so it may open a new one.
  auto onError = listener_.onLoadError;
  close();
  if (onError) onError(error);
}

void HttpWebPopup::visit(const std::string& url, int hops) {
  if (!open_ || !owner_.alive()) {
    close();
    return;
  }
  current_ = url;
  // onUrl may itself call open or close; a changed number means this visit no longer owns the
  // state and must not touch it.
  unsigned generation = generation_;
  bool go = !listener_.onUrl || listener_.onUrl(url);
  if (generation != generation_) return;  // the listener closed or reopened the popup
  if (!go) {
    close();
    return;
  }
  // Checked after the listener has seen the address: hops 0 to 19 send requests, and the address
  // at hop 20 is still offered but then fails.
  if (hops >= kMaxHops) {
    fail("too many redirects");
    return;
  }
  HttpRequest request;
  request.url = url.substr(0, url.find('#'));  // the fragment stays in the browser
  // Redirects come back as replies, so that each new address passes through the listener before it
  // is loaded.
  request.followRedirects = false;
  http_.send(std::move(request), visit_.owner(), [this, url, hops](const HttpReply& reply) {
    if (reply.networkError) {
      consoleLine("Web popup could not load " + url + ": " + reply.error);
      fail(reply.error);
      return;
    }
    std::string next;
    if (reply.status >= 300 && reply.status < 400) next = reply.header("Location");
    // A refresh tag counts only in a 2xx page; a 3xx reply without a Location leaves the popup
    // open.
    if (next.empty() && reply.status >= 200 && reply.status < 300) next = refreshTarget(reply.body);
    if (!next.empty()) {
      visit(resolve(url, next), hops + 1);
    } else if (reply.status >= 400) {
      fail("HTTP " + std::to_string(reply.status));
    }
    // Otherwise the page is shown and stays until the listener or the game closes it.
  });
}

void RecordingWebPopup::open(const std::string& url, Owner owner, WebPopupListener listener) {
  ++generation_;
  opened.push_back(url);
  owner_ = std::move(owner);
  listener_ = std::move(listener);
  open_ = true;
  navigate(url);
}

bool RecordingWebPopup::navigate(const std::string& url) {
  if (!open_ || !owner_.alive()) return false;
  visited.push_back(url);
  unsigned generation = generation_;
  bool go = !listener_.onUrl || listener_.onUrl(url);
  // If the listener reopened the popup during the call, the new one stays open despite the false
  // answer.
  if (!go && generation == generation_) open_ = false;
  return go;
}

void RecordingWebPopup::failLoad(const std::string& error) {
  if (!open_ || !owner_.alive()) return;
  open_ = false;
  if (listener_.onLoadError) listener_.onLoadError(error);
}

}  // namespace engine
