#pragma once
#include <QObject>

class QEvent;

namespace zenta {

// Letters typed into an edit in capitals (the character case of upper-case boxes).
// True when the key was sent again in capitals: the caller drops the original.
bool digitaMaiuscula(QObject* objeto, QEvent* evento);

// Makes every letter typed into the watched edits a capital: new Maiusculas(edit) for each.
class Maiusculas : public QObject {
    Q_OBJECT
public:
    explicit Maiusculas(QObject* edit);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace zenta
