/*
 * Fills in requests for the post, get and download shorthands, which all end in the virtual
 * send(), and holds the text helpers for header lookup, logging and form encoding. Request fields
 * that a shorthand leaves alone keep the defaults of HttpRequest.
 */
#include "engine/net/http_client.h"

#include <cctype>

namespace engine {

std::string HttpReply::header(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // tolower is undefined for negative values other than EOF, which a plain char past 127 can
      // be.
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    }
    return true;
  };
  for (const auto& h : headers) {
    if (same(h.name, name)) return h.value;
  }
  // A missing header and one with an empty value look the same to the caller.
  return {};
}

HttpRequestId HttpClient::post(std::string url, std::vector<HttpHeader> headers, std::string body, Owner owner,
                               HttpCallback onReply, bool sendOnce) {
  HttpRequest r;
  r.method = HttpRequest::Method::Post;
  r.sendOnce = sendOnce;
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.body = std::move(body);
  // A redirect comes back to the caller as its 3xx status, for which ok() is false.
  r.followRedirects = false;
  return send(std::move(r), std::move(owner), std::move(onReply));
}

HttpRequestId HttpClient::get(std::string url, Owner owner, HttpCallback onReply) {
  HttpRequest r;
  r.url = std::move(url);
  return send(std::move(r), std::move(owner), std::move(onReply));
}

HttpRequestId HttpClient::download(std::string url, std::string path, Owner owner, HttpCallback onReply) {
  HttpRequest r;
  r.url = std::move(url);
  // A non-empty path is what makes this a download; it also raises the default body limit from 4
  // to 32 MiB.
  r.downloadPath = std::move(path);
  return send(std::move(r), std::move(owner), std::move(onReply));
}

std::string urlForLog(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

std::string percentEncode(std::string_view value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  // Unsigned, so that c >> 4 stays within 0 to 15 as an index: the bytes C3 A9 become %C3%A9.
  for (unsigned char c : value) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (alnum || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least "=", so out is empty only before the first: a=1 and b="x y" give
    // a=1&b=x%20y.
    if (!out.empty()) out += '&';
    out += name;
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

}  // namespace engine
