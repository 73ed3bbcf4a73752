/*
 * Sends the requests of trade and visitors: trains, boat orders, the market, the merchant, guests,
 * the giving tree and beasts. Each method fills one record for Send, which drops it while
 * disconnected. Most of the visitor and market records carry the server time and a pair of ids,
 * serialId and operateId, whose order differs between methods and records. Hiring the merchant
 * also writes a log line, so it checks the connection itself.
 */
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "net/send.h"
#include "protocol/records/trade_requests.h"

namespace tamwick {

using namespace wire;

void NetCodeMgr::BeginUploadTrainLoad(int train, int seat, bool useDiamond) {
    Send(C2G_TrainLoad(train, seat, useDiamond));
}

void NetCodeMgr::BeginUploadTrainStartOut(int train) { Send(C2G_TrainStartOut(train)); }

void NetCodeMgr::BeginUploadTrainHomeNow(int train, int diamonds, int seconds) {
    Send(C2G_TrainHomeNow(train, diamonds, seconds));
}

void NetCodeMgr::BeginUploadTrainCollectSeatAward(int train, int seat) { Send(C2G_TrainCollectAward(train, seat)); }

void NetCodeMgr::BeginUploadTrainItemHelp(int train, int seat) { Send(C2G_TrainItemHelp(train, seat)); }

void NetCodeMgr::BeginUploadBoatOrderSend(int orderId, bool timedOut) {
    Send(C2G_BoatOrderSend(pNowServerTime(), orderId, timedOut));
}

// Only the time is set, which makes this the free request. The paid one below sends the same
// record with its flag, diamonds and seconds filled in.
void NetCodeMgr::BeginUploadGetBoatOrder() { Send(C2G_GetBoatOrder(pNowServerTime())); }

void NetCodeMgr::BeginUploadGetBoatOrderByDiamond(int diamonds, int seconds) {
    Send(C2G_GetBoatOrder(pNowServerTime(), true, diamonds, seconds));
}

void NetCodeMgr::BeginUploadBoatOrderAskHelp(int orderId, int group, int box) {
    Send(C2G_BoatOrderAskHelp(orderId, group, box));
}

void NetCodeMgr::BeginUploadMarketRefresh(int operateId, int serialId, int diamonds, int seconds) {
    // The record wants serialId before operateId, the reverse of the parameters. The market slot
    // and merchant requests below swap them too, and as both are ints, a slip would compile.
    Send(C2G_MarketRefresh(pNowServerTime(), serialId, operateId, diamonds, seconds));
}

void NetCodeMgr::BeginUploadMarketSlot(int slot, int operateId, int serialId, int diamonds) {
    Send(C2G_MarketSlot(pNowServerTime(), serialId, operateId, slot, diamonds));
}

void NetCodeMgr::BeginUploadMerchantRefresh(int operateId, int serialId) {
    Send(C2G_MerchantRefresh(pNowServerTime(), serialId, operateId));
}

void NetCodeMgr::BeginUploadMerchantHire(int operateId, int serialId) {
    // Send would drop the record anyway; leaving here keeps the log from reporting a hire that was
    // not sent.
    if (!IsConnected()) return;
    // Kept in a variable so that the log shows the very time that was sent, not a second reading
    // of the clock.
    const C2G_MerchantHire hire(pNowServerTime(), serialId, operateId);
    Send(hire);
    // MerchantHireTimes is an optional hook that adds its own text; when it is not set, an empty
    // string takes its place.
    Log::Info("======BeginUploadMerchantHire nowTimeBySvr:{}  nowTimeByClient:{}{}", hire.m_ServerTime,
              Time::SinceStartup(), MerchantHireTimes ? MerchantHireTimes() : std::string());
}

void NetCodeMgr::BeginUploadMerchantBuy(int serialId, int slot, int itemId, int count, int price) {
    Send(C2G_MerchantBuy(pNowServerTime(), serialId, slot, itemId, count, price));
}

void NetCodeMgr::BeginUploadGuestVisit(int serialId, int operateId, bool useDiamond) {
    Send(C2G_GuestVisitFinish(pNowServerTime(), serialId, operateId, useDiamond));
}

void NetCodeMgr::BeginUploadGivingTreeFinish(int operateId, int serialId, int diamonds) {
    // This record puts diamonds ahead of both ids and keeps operateId before serialId.
    Send(C2G_GivingTreeFinish(pNowServerTime(), diamonds, operateId, serialId));
}

void NetCodeMgr::BeginUploadBeastDealMode(int serialId, int operateId, bool useDiamond) {
    Send(C2G_BeastDealMode(pNowServerTime(), serialId, operateId, useDiamond));
}

void NetCodeMgr::BeginUploadBeastVisitFinish(int serialId, int operateId, int diamonds, bool miracleEffect) {
    Send(C2G_BeastVisitFinish(pNowServerTime(), serialId, operateId, diamonds, miracleEffect));
}

void NetCodeMgr::BeginUploadBeastRefresh() {
    // A refresh concerns no particular visit, so no serial id is set, and the operate id is fixed
    // at 1.
    Send(C2G_BeastRefresh{.m_ServerTime = pNowServerTime(), .m_OperateId = 1});
}

}  // namespace tamwick
