#pragma once
#include "data/ConjuntoDados.h"

#include <QMap>

namespace zenta {

// A query in the system's local SQL: "TABLE.DB" names with an alias, :Name and :P-FIL parameters,
// Upper, Substring. Values are always bound. The result is read-only and fetched as it is walked.
class Consulta : public ConjuntoDados {
    Q_OBJECT
public:
    explicit Consulta(QObject* pai = nullptr);
    explicit Consulta(const QString& sql, QObject* pai = nullptr);
    ~Consulta() override;

    void defineSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // ParamByName: the value bound for every occurrence of :nome (case-insensitive)
    void defineParametro(const QString& nome, const QVariant& valor);
    QVariant parametro(const QString& nome) const;
    QStringList nomesParametros() const;
    // Only forward walking is needed (long reports): rows behind are not kept.
    bool unidirecional = false;

    void abre() override;
    void fecha() override;
    qint64 executa();  // UPDATE, DELETE, INSERT, ALTER TABLE: rows affected

    void primeiro() override;
    void ultimo() override;
    void proximo() override;
    void anterior() override;
    qint64 contaRegistros() override;
    int numeroRegistro() const { return base_ + pos_; }  // 0-based
    void vaiParaRegistro(int n);

    void edita() override;
    void insere() override;

private:
    bool buscaMais();
    void mostra(int pos);
    QVariantList valoresLigados(const QStringList& ordem) const;

    QString sql_;
    QMap<QString, QVariant> parametros_;  // upper-case names
    std::unique_ptr<Comando> cmd_;
    QList<QVector<QVariant>> linhas_;
    int base_ = 0;  // rows dropped in forward-only mode
    int pos_ = -1;
    bool esgotado_ = false;
};

}  // namespace zenta
