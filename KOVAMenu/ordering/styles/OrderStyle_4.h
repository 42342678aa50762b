#pragma once
#include "ordering/styles/OrderStyle_Base.h"

// The style that is only the big-picture overlay: every reload shows the first dish of the
// list, and a tap on the picture does not leave it.
class OrderStyle_4 : public OrderStyle_Base {
    Q_OBJECT
public:
    explicit OrderStyle_4(QObject* parent = nullptr);

    void reloadData() override;
    void hideView() override;
};
