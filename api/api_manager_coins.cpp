// Coin operations: the gain report, the spend and the resend of a pending gain.
// They run one at a time, in the order called, so that the one pending slot is
// never read and written by two at once.

#include <exception>

#include "api/api_manager.h"
#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "api/operation_queue.h"
#include "api/saved_state.h"
#include "api/session_token.h"
#include "api/toast_sink.h"
#include "engine/core/log.h"
#include "engine/json/json_reading.h"
#include "engine/text/utf8.h"

namespace api {
namespace {

constexpr const char* kConnectionFailedToast = "ارتباط با سرور برقرار نشد!";

struct CoinContext {
  RequestSettings settings;
  int gameId;
  std::shared_ptr<OperationQueue> queue;
};

std::vector<std::string> CoinHeaderNames() { return {"token", "payload"}; }
// The token is read when the request goes out, not when the operation was queued.
std::vector<std::string> CoinHeaderValues(const std::string& payload) { return {SessionToken::Read(), payload}; }

std::string ErrorCode(const Reply& reply) {
  return reply ? std::string(engine::TrimWhiteSpace(engine::ReadJsonText(*reply, "errorCode"))) : std::string();
}

// What the pending slot holds.
struct Pending {
  enum class Kind { Empty, Amount, Unreadable } kind = Kind::Empty;
  int32_t amount = 0;
  std::string error;
};

Pending ReadPending() {
  const data::Text& slot = SavedState::Holder().GetGameDatabase().increaseHash;
  if (slot.empty()) return {};
  try {
    std::string form = CalculateHashCode::DecryptStringAES(slot.str(), CalculateHashCode::Key());
    if (std::optional<int32_t> amount = ReadCoinForm(form)) return {Pending::Kind::Amount, *amount, {}};
    return {Pending::Kind::Unreadable, 0, "the decrypted text is not a coin form"};
  } catch (const std::exception& e) {
    return {Pending::Kind::Unreadable, 0, e.what()};
  }
}

void StorePending(std::string encrypted) {
  SavedState::Holder().GetGameDatabase().increaseHash = data::Text(std::move(encrypted));
  SavedState::Save();
}

// One increase report, inside a coin turn. A failure keeps the amount pending:
// added to what was pending before when `addToPending`, alone for a resend.
engine::Task<bool> ReportIncrease(CoinContext context, int32_t amount, bool addToPending) {
  std::string form = WriteCoinForm(amount, context.gameId);
  std::string payload;
  try {
    payload = CalculateHashCode::EncryptStringAES(form, CalculateHashCode::Key());
  } catch (const std::exception& e) {
    engine::Log::Error("IncreaseCoin: the coin form cannot be encrypted (" + std::string(e.what()) + "); " +
                       std::to_string(amount) + " coins are not reported");
    co_return false;
  }
  // (g++ 12 cannot hold an initializer list inside a co_await expression.)
  HeaderList names = CoinHeaderNames();
  HeaderList values = CoinHeaderValues(payload);
  Reply reply = co_await SendBackendRequest(context.settings, "GET", Endpoints::kIncreaseCoin, {}, std::move(names),
                                            std::move(values));
  if (reply && ErrorCode(reply).find("NoError") != std::string::npos) {
    engine::Log::Info("IncreaseCoin");
    co_return true;
  }
  int32_t keep = amount;
  if (addToPending) {
    Pending pending = ReadPending();
    if (pending.kind == Pending::Kind::Amount && pending.amount > 0) keep = SaturatingAdd(pending.amount, amount);
    if (pending.kind == Pending::Kind::Unreadable)
      engine::Log::Error("IncreaseCoin: the unreadable pending increase is replaced (" + pending.error + ")");
  }
  try {
    StorePending(CalculateHashCode::EncryptStringAES(WriteCoinForm(keep, context.gameId), CalculateHashCode::Key()));
  } catch (const std::exception& e) {
    engine::Log::Error("IncreaseCoin: the pending increase cannot be encrypted (" + std::string(e.what()) + "); " +
                       std::to_string(keep) + " coins are lost");
  }
  co_return false;
}

engine::Task<bool> Increase(CoinContext context, int32_t amount) {
  OperationTurn turn = co_await OperationQueue::WaitTurn(context.queue);
  co_return co_await ReportIncrease(std::move(context), amount, true);
}

engine::Task<bool> Decrease(CoinContext context, int32_t amount) {
  OperationTurn turn = co_await OperationQueue::WaitTurn(context.queue);
  std::string payload;
  try {
    payload = CalculateHashCode::EncryptStringAES(WriteCoinForm(amount, context.gameId), CalculateHashCode::Key());
  } catch (const std::exception& e) {
    engine::Log::Error("DecreaseCoin: the coin form cannot be encrypted (" + std::string(e.what()) + ")");
    ShowToast(kConnectionFailedToast, 2.0f, true);
    co_return false;
  }
  HeaderList names = CoinHeaderNames();
  HeaderList values = CoinHeaderValues(payload);
  Reply reply = co_await SendBackendRequest(context.settings, "GET", Endpoints::kDecreaseCoin, {}, std::move(names),
                                            std::move(values));
  if (!reply || ErrorCode(reply) != "NoError") {
    ShowToast(kConnectionFailedToast, 2.0f, true);
    co_return false;
  }
  co_return true;
}

engine::Task<bool> Resend(CoinContext context) {
  OperationTurn turn = co_await OperationQueue::WaitTurn(context.queue);
  std::string slot = SavedState::Holder().GetGameDatabase().increaseHash.str();
  if (slot.empty()) co_return true;
  Pending pending = ReadPending();
  if (pending.kind == Pending::Kind::Unreadable) {
    // Start-up and spends go on; the text stays for a later key or a look by hand.
    engine::Log::Error("The pending coin increase cannot be read and is kept as it is: " + pending.error);
    co_return true;
  }
  engine::Log::Info(std::to_string(pending.amount));
  if (pending.amount <= 0) co_return true;
  if (!co_await ReportIncrease(context, pending.amount, false)) co_return false;
  data::Text& current = SavedState::Holder().GetGameDatabase().increaseHash;
  // A restored backup may have put another form there meanwhile: that one stays.
  if (current.str() == slot) {
    current = nullptr;
    SavedState::Save();
  }
  co_await engine::Delay(0.002);
  co_return true;
}

}  // namespace

engine::Task<bool> ApiManager::IncreaseCoin(int amount) const {
  return Increase({requestSettings(), snakeGameId, coinQueue_}, amount);
}

engine::Task<bool> ApiManager::DecreaseCoin(int amount) const {
  return Decrease({requestSettings(), snakeGameId, coinQueue_}, amount);
}

engine::Task<bool> ApiManager::IncreaseRemindingCoin() const {
  return Resend({requestSettings(), snakeGameId, coinQueue_});
}

}  // namespace api
