#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

// Kinds of a table field, as the tables of the system declare them.
enum class TipoCampo {
    Texto,
    InteiroCurto,
    Inteiro,
    AutoIncremento,
    Real,
    Moeda,
    Data,
    Hora,
    DataHora,
    Logico,
    Memo,
    Binario,
};

struct DefCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;  // texts: width in characters (20 when the layout gives none)

    int larguraTexto() const { return tipo == TipoCampo::Texto ? (tamanho > 0 ? tamanho : 20) : 0; }
};

struct DefIndice {
    QString nome;          // empty for the primary index
    QStringList campos;
    bool unico = false;
    bool semCaixa = false; // text fields compared and ordered without case
};

struct DefTabela {
    QString nome;                 // logical name, e.g. "ESTPROMA" (case and ".DB" not significant)
    QList<DefCampo> campos;
    QStringList chave;            // primary key fields; empty for tables without key
    QList<DefIndice> indices;     // named secondary indexes
    // The store made the unique index that keeps keys with blank text parts unique (catalogue only).
    bool chaveSemBrancos = false;

    const DefCampo* campo(const QString& nome) const;
    const DefIndice* indice(const QString& nome) const;  // by name, case-insensitive; "" is the primary
    DefIndice indicePrimario() const;
};

bool tipoTexto(TipoCampo t);
bool tipoInteiro(TipoCampo t);
bool tipoNumerico(TipoCampo t);
QString nomeTipo(TipoCampo t);
TipoCampo tipoPorNome(const QString& nome);

// "Filial.DB", "filial", "FILIAL.db" -> "filial": the physical name of a table.
QString nomeFisico(const QString& nomeTabela);

}  // namespace zenta
