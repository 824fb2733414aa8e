#pragma once
#include "core/Moeda.h"
#include "data/DefTabela.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace zenta {

class ConjuntoDados;

// A field of a dataset's current record, with typed read and write. Writing is allowed in edit or
// insert state (and in key mode, where it fills the search key); texts are cut to the width.
class Campo {
public:
    enum class Origem { Dados, Calculado, Pesquisa };

    Campo(ConjuntoDados* dono, int indice, const DefCampo& def, Origem origem = Origem::Dados)
        : dono_(dono), indice_(indice), def_(def), origem_(origem) {}

    const QString& nome() const { return def_.nome; }
    TipoCampo tipo() const { return def_.tipo; }
    int tamanho() const { return def_.tamanho; }
    const DefCampo& definicao() const { return def_; }
    int indice() const { return indice_; }
    Origem origem() const { return origem_; }
    bool calculado() const { return origem_ != Origem::Dados; }

    QVariant valor() const;
    bool nulo() const { return valor().isNull(); }
    QString comoTexto() const;  // dates dd/mm/yyyy; numbers with a decimal comma
    int comoInteiro() const;
    qint64 comoInteiroLongo() const;
    double comoReal() const;
    // Currency and fixed-point fields: exact to the type's four places.
    Moeda comoMoeda() const;
    void defineMoeda(Moeda valor) { define(QVariant(valor.comoReal())); }
    QDate comoData() const;
    QTime comoHora() const;
    QDateTime comoDataHora() const;
    bool comoLogico() const;

    void define(const QVariant& valor);
    void limpa() { define(QVariant()); }
    Campo& operator=(const QVariant& v) { define(v); return *this; }
    Campo& operator=(const QString& v) { define(QVariant(v)); return *this; }
    Campo& operator=(const char* v) { define(QVariant(QString::fromUtf8(v))); return *this; }
    Campo& operator=(int v) { define(QVariant(v)); return *this; }
    Campo& operator=(double v) { define(QVariant(v)); return *this; }
    Campo& operator=(bool v) { define(QVariant(v)); return *this; }
    Campo& operator=(const QDate& v) { define(QVariant(v)); return *this; }

    // Normalises a value to this field's kind: texts cut to width, blanks to null.
    QVariant normaliza(const QVariant& v) const;

private:
    ConjuntoDados* dono_;
    int indice_;
    DefCampo def_;
    Origem origem_;
};

// A value as a grid shows it: the column's format when it has one, else the field kind's usual
// form (dates dd/mm/yyyy, numbers the shortest Brazilian form, money with two places). Commands
// that print what a window shows use it too.
QString textoExibido(const QVariant& valor, TipoCampo tipo, const QString& formato = {});

}  // namespace zenta
