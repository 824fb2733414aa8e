#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zenta {

// "Tipo de Impressão": where a report goes, text or graphic, density, orientation and lines per
// page. OK writes the choices into the print state; they are offered again next time.
class TfoTipoImpr : public QDialog {
    Q_OBJECT
public:
    explicit TfoTipoImpr(QWidget* pai = nullptr);

    QComboBox* ComboBox1;   // printer entries as shown, then "VISUALIZAR"
    QComboBox* ComboBox2;   // hidden: the port or path of each entry, same positions
    QListWidget* ListBox1;  // hidden: the operating system's printers
    QRadioButton* rbCompacta;
    QRadioButton* rbNormal;
    QRadioButton* rbTexto;
    QRadioButton* rbGrafico;
    QLineEdit* MaskEdit1;   // lines per page, three digits
    QGroupBox* gbOrientacao;
    QRadioButton* rbRetrato;
    QRadioButton* rbPaisagem;
    QLabel* LblMostraTs;
    QPushButton* Button1;

    static const QString Visualizar;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormShow();
    void rbGraficoClick();
    void rbTextoClick();
    void rbCompactaClick();
    void rbNormalClick();
    void ComboBox1Change();
    void LblMostraTsClick();
    void Button1Click();
    void ajustaOrientacao();
    void abreSelecaoImpressora();
};

}  // namespace zenta
