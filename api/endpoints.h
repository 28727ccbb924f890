#pragma once
// The backend's endpoint paths (after the base address) and the game's id there.

namespace api::Endpoints {

inline constexpr const char* kProfileRegister = "/Profile/Register";
inline constexpr const char* kProfileInfo = "/Profile/GetInfo/";
inline constexpr const char* kProfileUpdate = "/Profile/Update";
inline constexpr const char* kIncreaseCoin = "/Profile/IncreaseCoin";
inline constexpr const char* kDecreaseCoin = "/Profile/DecreaseCoin";
inline constexpr const char* kAppVersionGet = "/AppVersion/version?";
inline constexpr const char* kInsertExtraInfo = "/ExtraInfo/Insert";
inline constexpr const char* kGetExtraInfo = "/ExtraInfo/GetInfo";
inline constexpr const char* kGameLogInsert = "/GameLog/Insert";
inline constexpr int kSnakeGameId = 10;

}  // namespace api::Endpoints
