#pragma once
#include "toolkit/EditDados.h"

namespace zenta {

// The date edit: a masked "dd/mm/yyyy" edit over a date field; blank means no date.
class EditDataDados : public EditDados {
    Q_OBJECT
public:
    explicit EditDataDados(QWidget* pai = nullptr);
};

}  // namespace zenta
