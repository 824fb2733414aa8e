#pragma once
#include "toolkit/LigacaoCampo.h"

#include <QLineEdit>

namespace zenta {

// An edit bound to a field of a dataset's current record; with an input mask it is the masked
// edit. Read-only unless the dataset is editing; texts are limited to the field's width.
class EditDados : public QLineEdit {
    Q_OBJECT
public:
    explicit EditDados(QWidget* pai = nullptr);

    void defineCampo(ConjuntoDados* conjunto, const QString& nomeCampo);
    LigacaoCampo& ligacao() { return ligacao_; }
    // How the value reads while the dataset is not editing ("%10.2n", "##0.00", "dd/mm/yyyy").
    void defineFormato(const QString& formato);
    const QString& formato() const { return formato_; }

    // The field's value for a text typed in this control; false when it is not one.
    static bool converte(const Campo& campo, const QString& texto, bool comMascara, QVariant& valor);
    static QString mensagemInvalido(const Campo& campo, const QString& texto);

protected:
    void mostra();
    void modo(bool somenteLeitura);
    void editado(const QString& texto);
    void terminou();

private:
    LigacaoCampo ligacao_;
    QString formato_;
    bool invalido_ = false;
};

}  // namespace zenta
