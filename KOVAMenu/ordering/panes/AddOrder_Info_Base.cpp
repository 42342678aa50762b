#include "ordering/panes/AddOrder_Info_Base.h"
#include "system/KOVASystem.h"

AddOrder_Info_Base::AddOrder_Info_Base(QWidget* parent) : QWidget(parent) {}

AddOrder_Info_Base::~AddOrder_Info_Base() = default;

void AddOrder_Info_Base::awakeFromNib() { m_kvSystem = KOVASystem::shared(); }

DBHelper* AddOrder_Info_Base::db() const { return m_kvSystem ? m_kvSystem->getDataHelper() : nullptr; }
