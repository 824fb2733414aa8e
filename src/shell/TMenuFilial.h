#pragma once
#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace zenta {

class TMenuPcp;

// "Menu Empresa": the branch of the chosen company. "OK" completes the context and opens the
// production main menu; the branch cannot change while the company stays chosen. Released when
// closed, and created again by the next company confirmation.
class TMenuFilial : public QWidget {
    Q_OBJECT
public:
    explicit TMenuFilial(QWidget* pai = nullptr);
    ~TMenuFilial() override;

    QComboBox* ComboBox1;
    QPushButton* BotaoOK;
    QPushButton* BotaoSair;

    // Shown over the company window, which waits for it to end.
    void exibeModal();
    void BotaoOKClick();
    TMenuPcp* menuPcp() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormShow();

    QPointer<TMenuPcp> menuPcp_;
};

}  // namespace zenta
