// Coin operations: the gain report, the spend and the resend of a pending gain.
// They run one at a time, in the order called, so that the one pending slot is
// never read and written by two at once. A gain is in the slot from the moment it
// is called until the backend confirms it: a run that ends meanwhile, orderly or
// not, leaves it there for the next start to resend.

#include <algorithm>
#include <exception>

#include "api/api_manager.h"
#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "api/operation_queue.h"
#include "api/pending_slot.h"
#include "api/session_token.h"
#include "api/toast_sink.h"
#include "engine/core/log.h"
#include "engine/json/json_reading.h"
#include "engine/text/utf8.h"

namespace api {
namespace {

constexpr const char* kConnectionFailedToast = "ارتباط با سرور برقرار نشد!";

using PendingSlot::Content;

struct CoinContext {
  RequestSettings settings;
  int gameId;
  std::shared_ptr<CoinLine> line;
};

std::string ErrorCode(const Reply& reply) {
  return reply ? std::string(engine::TrimWhiteSpace(engine::ReadJsonText(*reply, "errorCode"))) : std::string();
}

// One coin request with its encrypted form; the token is read as it goes out, not
// when the operation was called.
engine::Task<Reply> SendCoinRequest(const CoinContext& context, const char* endpoint, std::string payload) {
  // (g++ 12 cannot hold an initializer list inside a co_await expression.)
  HeaderList names = std::vector<std::string>{"token", "payload"};
  HeaderList values = std::vector<std::string>{SessionToken::Read(), std::move(payload)};
  co_return co_await SendBackendRequest(context.settings, "GET", endpoint, {}, std::move(names), std::move(values));
}

// The encrypted coin form of `amount`, or none (logged with `consequence`).
std::optional<std::string> EncryptedForm(const CoinContext& context, int32_t amount, const char* operation,
                                         const std::string& consequence) {
  try {
    return CalculateHashCode::EncryptStringAES(WriteCoinForm(amount, context.gameId), CalculateHashCode::Key());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(operation) + ": the coin form cannot be encrypted (" + e.what() + ")" + consequence);
    return std::nullopt;
  }
}

// One increase report, inside a coin turn: true when the backend confirmed it.
engine::Task<bool> ReportIncrease(const CoinContext& context, std::string payload) {
  Reply reply = co_await SendCoinRequest(context, Endpoints::kIncreaseCoin, std::move(payload));
  if (reply && ErrorCode(reply).find("NoError") != std::string::npos) {
    engine::Log::Info("IncreaseCoin");
    co_return true;
  }
  co_return false;
}

// Counts a gain's coins as ahead of their reply for as long as its operation lives.
class GainAhead {
 public:
  GainAhead(std::shared_ptr<CoinLine> line, int32_t amount) : line_(std::move(line)), amount_(amount) {
    line_->coinsAhead += amount_;
  }
  GainAhead(const GainAhead&) = delete;
  GainAhead& operator=(const GainAhead&) = delete;
  ~GainAhead() { line_->coinsAhead -= amount_; }

 private:
  std::shared_ptr<CoinLine> line_;
  int32_t amount_;
};

engine::Task<bool> Increase(CoinContext context, int32_t amount) {
  std::optional<std::string> payload =
      EncryptedForm(context, amount, "IncreaseCoin", "; " + std::to_string(amount) + " coins are not reported");
  if (!payload) co_return false;
  // Written ahead, before the turn: a gain still waiting behind another coin
  // operation when the run ends is pending as well.
  std::optional<GainAhead> ahead;
  if (amount > 0 && PendingSlot::Add(amount, context.gameId)) ahead.emplace(context.line, amount);
  OperationTurn turn = co_await OperationQueue::WaitTurn(context.line->queue);
  bool confirmed = co_await ReportIncrease(context, std::move(*payload));
  if (ahead) {
    // Exactly what this gain added comes out again; a failure leaves it pending.
    if (confirmed) PendingSlot::Take(amount, context.gameId);
  } else if (!confirmed) {
    PendingSlot::KeepIfEmpty(amount, context.gameId);
  }
  co_return confirmed;
}

engine::Task<bool> Decrease(CoinContext context, int32_t amount) {
  OperationTurn turn = co_await OperationQueue::WaitTurn(context.line->queue);
  std::optional<std::string> payload = EncryptedForm(context, amount, "DecreaseCoin", "");
  Reply reply;
  if (payload) reply = co_await SendCoinRequest(context, Endpoints::kDecreaseCoin, std::move(*payload));
  if (!reply || ErrorCode(reply) != "NoError") {
    ShowToast(kConnectionFailedToast, 2.0f, true);
    co_return false;
  }
  co_return true;
}

engine::Task<bool> Resend(CoinContext context) {
  OperationTurn turn = co_await OperationQueue::WaitTurn(context.line->queue);
  Content pending = PendingSlot::Read();
  if (pending.kind == Content::Kind::Empty) co_return true;
  if (pending.kind == Content::Kind::Unreadable) {
    // Start-up and spends go on; the text stays for a later key or a look by hand.
    engine::Log::Error("The pending coin increase cannot be read and is kept as it is: " + pending.error);
    co_return true;
  }
  engine::Log::Info(std::to_string(pending.amount));
  // Gains queued behind this resend report their own coins.
  int32_t amount = pending.amount > 0
                       ? static_cast<int32_t>(std::max<int64_t>(0, int64_t{pending.amount} - context.line->coinsAhead))
                       : pending.amount;
  if (amount <= 0) co_return true;
  std::optional<std::string> payload =
      EncryptedForm(context, amount, "IncreaseCoin", "; the pending increase stays");
  if (!payload || !co_await ReportIncrease(context, std::move(*payload))) co_return false;
  PendingSlot::Take(amount, context.gameId);
  co_await engine::Delay(0.002);
  co_return true;
}

}  // namespace

engine::Task<bool> ApiManager::IncreaseCoin(int amount) const {
  return Increase({requestSettings(), snakeGameId, coins_}, amount);
}

engine::Task<bool> ApiManager::DecreaseCoin(int amount) const {
  return Decrease({requestSettings(), snakeGameId, coins_}, amount);
}

engine::Task<bool> ApiManager::IncreaseRemindingCoin() const {
  return Resend({requestSettings(), snakeGameId, coins_});
}

}  // namespace api
