/*
 * Drives alerts as a user would and checks which answer reaches the delegate. The tests create an
 * AlertView, show it, find its widgets by object name under panel(), then close it by button
 * title, by index or by a call in code. Alerts share one queue, reached through the statics
 * topAlert() and visibleAlerts(), and only the front one has a panel. So every test closes what it
 * opened before it ends.
 */
#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kova;
using kova::test::UiTest;

namespace {

// Keeps each answer as "tag:index", so comparing one list checks which alert answered, with which
// button, in which order and how often.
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
    // The object names carry the button index, so this ties index to title on the widgets
    // themselves and not just in the helper's list.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->panel()->findChild<QPushButton*>(QString("alertButton%1").arg(i))->text(), ui.alertButtons()[i]);
    // An unknown title presses nothing: the alert stays open for the next line, and got ends up
    // with one entry.
    EXPECT_FALSE(ui.answerAlert("没有"));
    EXPECT_TRUE(ui.answerAlert("立即更新"));
    // The cancel button takes index 0, so the first of the other titles is 1; with tag 1 that
    // gives "1:1".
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
    // Answering the first alert is what gives the second its panel. Nothing waits in between, so
    // the hand-over must be done when answerAlert returns.
    EXPECT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(ui.alertTitle(), "警告");
    ASSERT_NE(second->panel(), nullptr);
    EXPECT_TRUE(second->panel()->isVisible());
    // Without a cancel button the others start at 0.
    EXPECT_TRUE(ui.answerAlert("不好"));
    // "1:0" is the cancel button of the first alert. The second has a null cancel title, which
    // takes no index, so its two buttons are 0 and 1.
    EXPECT_EQ(answers.got, QStringList({"1:0", "2:1"}));
}

TEST_F(AlertViewTest, AlertsStayAboveScreensPresentedLater)
{
    auto* a = AlertView::showMessage("提示", "已设置服务器地址：http://127.0.0.1:8080/", "确定");
    auto* sheet = new ViewController;
    window->rootViewController()->presentViewController(sheet, false);
    QWidget* top = window->childAt(512, 384);
    ASSERT_NE(top, nullptr);
    // childAt returns the innermost widget, which may be a label or button within the panel.
    // isAncestorOf is false for the widget itself, hence the two checks.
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
    // The message is changed while the alert is showing, so the label already on screen has to
    // follow.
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
    // Text must pass both ways: field 0 is set in the widget and read through the alert, field 1
    // the reverse.
    a->setTextFieldText(1, "secret");
    EXPECT_EQ(a->textFieldText(0), "admin");
    EXPECT_EQ(pass->text(), "secret");
    EXPECT_TRUE(ui.answerAlert("确定"));
}

// The longest messages the terminal shows: each wrapped line is inside the box, the box inside
// the window.
TEST_F(AlertViewTest, TheBoxFollowsItsWrappedMessage)
{
    const QString sql = QStringLiteral("insert into KVB_Order (cOrderNO, cTableCode, cItemCode, iQty, mPrice, cRemark, dOrderTime) "
                                       "values (?, ?, ?, ?, ?, ?, ?)");
    const struct {
        QString title, message;
        QStringList buttons;
    } cases[] = {
        {QStringLiteral("警告"), QStringLiteral("连接 255.255.255.255 失败。\n请确认接收程序是否开启，并且参数设置是否正确！"), {QStringLiteral("确定")}},
        {QStringLiteral("错误"), QStringLiteral("执行SQL失败!\n Error: 11:database disk image is malformed \n") + sql, {QStringLiteral("确定")}},
        {QStringLiteral("下载失败"), QStringLiteral("下载档案KOVAMenu.db失败,文件不完整或不是有效的数据库文件."), {QStringLiteral("确定")}},
        {QStringLiteral("错  误"), QStringLiteral("网络连接失败,是否重试?"), {QStringLiteral("重试"), QStringLiteral("取消")}},
        {QStringLiteral("提示"), QStringLiteral("当前为演示模式,不能更新档案!"), {QStringLiteral("确定")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The first entry becomes the cancel button and the rest the others, so each case needs at
        // least one button: first() must not be called on an empty list.
        auto* alert = new AlertView(c.title, c.message, nullptr, c.buttons.first(), c.buttons.mid(1));
        alert->show();
        settle();
        QWidget* box = alert->panel()->findChild<QWidget*>(QStringLiteral("alertBox"));
        ASSERT_NE(box, nullptr);
        for (const char* name : {"alertTitle", "alertMessage"}) {
            auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr);
            // heightForWidth is the height the wrapped text needs at the label's present width; a
            // lower label would cut off its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
            EXPECT_TRUE(box->rect().contains(label->geometry())) << name;
        }
        for (QPushButton* b : box->findChildren<QPushButton*>())
            EXPECT_TRUE(box->rect().contains(b->geometry()));
        EXPECT_TRUE(QRect(0, 0, Window::kWidth, Window::kHeight).contains(box->geometry()));
        kova::test::saveScreenshot(QStringLiteral("alert%1").arg(n++));
        // A longer message set later (progress, retry counts) refits the box.
        alert->setMessage(c.message + QLatin1Char('\n') + c.message);
        settle();
        auto* label = box->findChild<QLabel*>(QStringLiteral("alertMessage"));
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        // Closes this alert before the next case; otherwise the next one would wait in the queue
        // with a null panel.
        alert->clickButton(0);
        settle();
    }
}

} // namespace
