#pragma once
// Table operation tests: orders placed on the simulator's bills, the simulator's own bill
// answer, dialogs shown as the function list shows them, and a main-screen opener.
#include "TablesTestSupport.h"
#include "link/commands/Business_Bill.h"
#include "tables/screens/TableSheets.h"
#include "ui/base/ControllerReturnDelegate.h"
#include <QPair>

namespace kova::test {

struct RecordingOpener : ControllerReturnDelegate {
    void controllerReturn(int requestCode, int resultCode, const QVariantMap&) override { returns << qMakePair(requestCode, resultCode); }
    QList<QPair<int, int>> returns;
};

class TableOpsTest : public TablesTest {
protected:
    // Dishes of the simulator's catalogue, by code.
    QString dish(int n) const
    {
        return server->state().scalar(QStringLiteral("select code from dishes where code like '1001%' order by code limit 1 offset %1").arg(n)).toString();
    }
    // Places an order of (dish code, quantity) lines on an open table, straight at the simulator.
    QString placeOrder(const QString& table, const QList<QPair<QString, QString>>& lines)
    {
        static int serial = 0;
        QString items;
        int index = 0;
        for (const auto& l : lines)
            items += QStringLiteral("<Item LineIndex=\"%1\" ItemCode=\"%2\" Quantity=\"%3\" Quantity_1=\"1\" SgQuantity=\"0\" SetMealCode=\"\" "
                                    "ChangeFlg=\"0\" ReplacedItemCode=\"\" ServeWay=\"\" MakeMeth=\"\" TastText=\"\" RequText=\"\"/>")
                         .arg(index++)
                         .arg(l.first, l.second);
        const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevID=\"%1\" DevCode=\"07\" CMD=\"DC\">"
                                           "<IsPresent>0</IsPresent><PointCode>%2</PointCode><UserCode>001</UserCode><AuthNO>(null)</AuthNO>"
                                           "<RemarkContent>(null)</RemarkContent><PDAIndex>20240301-0930%3</PDAIndex><ItemList>%4</ItemList></Request>")
                                .arg(sys()->DevID(), table)
                                .arg(++serial, 2, 10, QChar('0'))
                                .arg(items);
        return server->commands().process(doc);
    }
    // The simulator's bill answer for a table, asked directly (read-only on its side).
    QString simulatorBill(const QString& table, int billType = 0) const
    {
        return server->commands().process(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevID=\"%1\" DevCode=\"07\" CMD=\"CXZD\">"
                                                         "<PointCode>%2</PointCode><BillType>%3</BillType></Request>")
                                              .arg(sys()->DevID(), table)
                                              .arg(billType));
    }
    int lineCount(const QString& table) const
    {
        return server->state()
            .scalar(QStringLiteral("select count(*) from bill_lines l join bills b on b.no = l.bill_no where b.table_code = '%1' and b.status = 'open'").arg(table))
            .toInt();
    }
    QVariant openBill(const QString& code, const QString& column) const
    {
        return server->state().scalar(QStringLiteral("select %1 from bills where table_code = '%2' and status = 'open'").arg(column, code));
    }
    template <class Dialog>
    Dialog* presentSheet(Dialog* dialog, QSize size)
    {
        dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
        root()->presentViewController(dialog, false);
        TableSheets::centre(dialog, size.width(), size.height());
        settle();
        return dialog;
    }
    void setCurrent(const QString& code, const QString& name)
    {
        sys()->w_PointCode(code);
        sys()->w_PointName(name);
    }
    // Fills the fields, presses the button and expects a local refusal notice that keeps the
    // dialog; the dialog is dismissed afterwards. Wrap in ASSERT_NO_FATAL_FAILURE.
    void expectRefusal(ViewController* dialog, const QList<QPair<QString, QString>>& fields, const QString& button, const QString& message)
    {
        for (const auto& f : fields)
            ASSERT_TRUE(ui.type(f.first, f.second));
        ASSERT_TRUE(ui.tap(button));
        ASSERT_NO_FATAL_FAILURE(answerNotice(message));
        settle();
        EXPECT_EQ(top(), dialog);
        root()->dismissViewControllerAnimated(false);
        settle();
    }
    // Dismisses the answer alert with its only button.
    bool dismissAnswer()
    {
        if (!waitAlert())
            return false;
        const bool ok = ui.answerAlert(QStringLiteral("确定"));
        settle();
        return ok;
    }
};

} // namespace kova::test
