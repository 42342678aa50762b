#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kova;
using kova::test::UiTest;

namespace {

class Answers : public AlertViewDelegate {
public:
    void alertView(AlertView* alert, int index) override { got.append(QString("%1:%2").arg(alert->tag()).arg(index)); }
    QStringList got;
};

using AlertViewTest = UiTest;

TEST_F(AlertViewTest, ButtonsAreDrawnInIndexOrderCancelFirst)
{
    Answers answers;
    auto* a = new AlertView("提示", "发现新版本 2.5 ，是否进行更新？", &answers, "暂不更新", {"立即更新", "稍后"});
    a->setTag(1);
    a->show();
    ASSERT_NE(a->panel(), nullptr);
    EXPECT_TRUE(a->panel()->isVisible());
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "发现新版本 2.5 ，是否进行更新？");
    EXPECT_EQ(ui.alertButtons(), QStringList({"暂不更新", "立即更新", "稍后"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->panel()->findChild<QPushButton*>(QString("alertButton%1").arg(i))->text(), ui.alertButtons()[i]);
    EXPECT_FALSE(ui.answerAlert("没有"));
    EXPECT_TRUE(ui.answerAlert("立即更新"));
    EXPECT_EQ(answers.got, QStringList({"1:1"}));
    EXPECT_EQ(AlertView::topAlert(), nullptr);
}

TEST_F(AlertViewTest, QueuedAlertsAreShownOneAtATimeInOrder)
{
    Answers answers;
    auto* first = new AlertView("提示", "一", &answers, "确定", {});
    first->setTag(1);
    auto* second = new AlertView("警告", "二", &answers, QString(), {"好", "不好"});
    second->setTag(2);
    first->show();
    second->show();   // never blocks: both are queued
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView*>({first, second}));
    EXPECT_NE(first->panel(), nullptr);
    EXPECT_EQ(second->panel(), nullptr);   // waits behind the first
    EXPECT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(ui.alertTitle(), "警告");
    ASSERT_NE(second->panel(), nullptr);
    EXPECT_TRUE(second->panel()->isVisible());
    // Without a cancel button the others start at 0.
    EXPECT_TRUE(ui.answerAlert("不好"));
    EXPECT_EQ(answers.got, QStringList({"1:0", "2:1"}));
}

TEST_F(AlertViewTest, AlertsStayAboveScreensPresentedLater)
{
    auto* a = AlertView::showMessage("提示", "已设置服务器地址：http://127.0.0.1:8080/", "确定");
    auto* sheet = new ViewController;
    window->rootViewController()->presentViewController(sheet, false);
    QWidget* top = window->childAt(512, 384);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(a->panel() == top || a->panel()->isAncestorOf(top));
    EXPECT_TRUE(ui.answerAlert("确定"));
}

TEST_F(AlertViewTest, SpinnerVariantHasNoButtonsAndIsClosedInCode)
{
    AlertView* p = AlertView::progress("请稍候", "正在发送请求…");
    p->show();
    EXPECT_TRUE(p->hasSpinner());
    EXPECT_NE(p->panel()->findChild<QWidget*>("alertSpinner"), nullptr);
    EXPECT_TRUE(ui.alertButtons().isEmpty());
    p->setMessage("第二次尝试");
    EXPECT_EQ(p->panel()->findChild<QLabel*>("alertMessage")->text(), "第二次尝试");
    p->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(AlertView::topAlert(), nullptr);
}

TEST_F(AlertViewTest, TextInputStylesShowFieldsWhoseTextIsRead)
{
    Answers answers;
    auto* a = new AlertView("登录", QString(), &answers, "取消", {"确定"});
    a->setAlertViewStyle(AlertView::LoginAndPasswordInput);
    a->show();
    auto* user = a->panel()->findChild<QLineEdit*>("alertTextField0");
    auto* pass = a->panel()->findChild<QLineEdit*>("alertTextField1");
    ASSERT_TRUE(user && pass);
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    user->setText("admin");
    a->setTextFieldText(1, "secret");
    EXPECT_EQ(a->textFieldText(0), "admin");
    EXPECT_EQ(pass->text(), "secret");
    EXPECT_TRUE(ui.answerAlert("确定"));
}

} // namespace

TEST_F(AlertViewTest, AskedAlertTellsItsHandlerOnceAfterTheDelegate)
{
    QStringList order;
    QList<int> taps;
    AlertView* asked = AlertView::ask("提示", "是否继续？", "取消", {"确定", "稍后"}, [&](AlertView* a, int index) {
        order << "handler";
        taps << index;
        EXPECT_EQ(a->title(), "提示");
    });
    EXPECT_EQ(AlertView::topAlert(), asked); // shown at once
    EXPECT_EQ(ui.alertButtons(), QStringList({"取消", "确定", "稍后"}));
    EXPECT_TRUE(ui.answerAlert("稍后"));
    EXPECT_EQ(taps, QList<int>({2}));
    settle();

    // Beside a delegate: the delegate first, then the handler; closing in code tells neither.
    struct Recorder : AlertViewDelegate {
        QStringList* order;
        void alertView(AlertView*, int) override { *order << "delegate"; }
    } recorder;
    recorder.order = &order;
    order.clear();
    auto* both = new AlertView("提示", "m", &recorder, "取消", {"确定"});
    both->setButtonHandler([&](AlertView*, int index) {
        order << "handler";
        taps << index;
    });
    both->show();
    EXPECT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(order, QStringList({"delegate", "handler"}));
    EXPECT_EQ(taps, QList<int>({2, 1}));

    order.clear();
    AlertView* closed = AlertView::ask("提示", "m", "取消", {}, [&](AlertView*, int) { order << "handler"; });
    closed->dismissWithClickedButtonIndex(0, false);
    settle();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}
