/*
 * Each request is logged in sent_ for good, and waits in open_ until it has a reply, then in
 * ready_ until poll() delivers it. answer() links the two by id, because open_ shrinks while
 * positions in sent_ stay fixed.
 */
#include "engine/net/recording_http_client.h"

namespace engine {

HttpRequestId RecordingHttpClient::send(HttpRequest request, Owner owner, HttpCallback onReply) {
  HttpRequestId id = nextId_++;
  std::optional<HttpReply> reply;
  // Asked before the request is moved into sent_, which would leave it nothing to read.
  if (responder_) reply = responder_(request);
  sent_.push_back({id, std::move(request), reply.has_value()});
  Open o{id, std::move(owner), std::move(onReply), std::move(reply)};
  if (o.reply) {
    ready_.push_back(std::move(o));
  } else {
    open_.push_back(std::move(o));
  }
  return id;
}

bool RecordingHttpClient::answer(size_t index, HttpReply reply) {
  if (index >= sent_.size() || sent_[index].answered) return false;
  HttpRequestId id = sent_[index].id;
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->id != id) continue;
    sent_[index].answered = true;
    it->reply = std::move(reply);
    ready_.push_back(std::move(*it));
    open_.erase(it);
    return true;
  }
  // Reached when poll() has dropped the request because its owner was gone; it stays unanswered in
  // sent_.
  return false;
}

bool RecordingHttpClient::answerText(size_t index, std::string body, long status) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return answer(index, std::move(r));
}

bool RecordingHttpClient::fail(size_t index, std::string error) {
  HttpReply r;
  r.networkError = true;
  r.error = std::move(error);
  return answer(index, std::move(r));
}

void RecordingHttpClient::poll() {
  // Taken out first, so a reply made ready by a callback's own send() waits for the next poll().
  std::vector<Open> now = std::move(ready_);
  ready_.clear();
  for (auto it = open_.begin(); it != open_.end();) {
    it = it->owner.alive() ? it + 1 : open_.erase(it);
  }
  for (auto& o : now) {
    if (o.owner.alive() && o.onReply) o.onReply(*o.reply);
  }
}

size_t RecordingHttpClient::inFlight() const { return open_.size() + ready_.size(); }

}  // namespace engine
