// "Tamblet充值": pays for one credit package chosen on the balance screen. It shows the package,
// the ways to pay (Alipay always, WeChat Pay only when "weixin://" opens) and "确认支付", which
// asks the server for a charge and hands it to the payment client. The outcome comes back
// through the return URL and shows as a success or failure HUD; the screen stays open and the
// user may pay again. A tap while a charge is being made or paid starts nothing. Crediting the
// account is the server's business. Created with the charge data and pushed. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/error.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/credit/TVLChargeAuthAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

inline constexpr const char* kTVLPayChannelAlipay = "alipay";
inline constexpr const char* kTVLPayChannelWechat = "wx";

class TVLCreditRechargeVC : public TVLBaseViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public RTAPIManagerApiCallBackDelegate,
                            public RTAPIManagerParamSourceDelegate {
 public:
  // `chargeData`: {"amount" (yuan), "coin", "subject", "body"}. Alipay is selected.
  explicit TVLCreditRechargeVC(const base::Value& chargeData);
  ~TVLCreditRechargeVC() override;

  void viewDidLoad() override;
  void initNavigationBar();
  // Dismisses what the screen presented first.
  void backAction() override;
  // "确认支付". An amount that is no whole number of fen pays nothing and shows "支付失败".
  void pay();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  const std::shared_ptr<ui::TableView>& creditListTableV();
  const std::shared_ptr<TVLChargeAuthAPIManager>& chargeAuthAPIManager();
  const base::Value& chargeData() const { return *chargeData_; }
  // {"channel", "channelName", "icon"} per way to pay, Alipay first.
  const base::Value& payChannels();
  const std::string& channel() const { return channel_; }
  bool hasWeChat() const { return hasWeChat_; }
  // From "确认支付" until the charge request fails or the payment completes.
  bool isPaying() const { return paying_; }

 private:
  // The HUD for the payment client's result.
  void showPayResult(const std::string& result, const std::optional<kits::Error>& error);

  std::shared_ptr<ui::TableView> creditListTableV_;
  std::shared_ptr<TVLChargeAuthAPIManager> chargeAuthAPIManager_;
  std::unique_ptr<base::Value> chargeData_;
  std::unique_ptr<base::Value> payChannels_;
  std::string channel_ = kTVLPayChannelAlipay;
  bool hasWeChat_ = false;
  bool paying_ = false;
};
