#pragma once
// Test double of the dialog service for the logic libraries: records every box while alive and
// answers `resposta` (OK unless told) or the default of an input box.
#include "core/Dialogos.h"

#include <QList>
#include <QString>

namespace zenta::teste {

struct CaixaColetada {
    TipoMensagem tipo;
    QString titulo;
    QString texto;
};

class DialogosColetados : public ServicoDialogos {
public:
    DialogosColetados() : anterior_(ServicoDialogos::instalado()) { ServicoDialogos::instala(this); }
    ~DialogosColetados() override { ServicoDialogos::instala(anterior_); }
    DialogosColetados(const DialogosColetados&) = delete;
    DialogosColetados& operator=(const DialogosColetados&) = delete;

    Resposta mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes) override
    {
        caixas << CaixaColetada{tipo, titulo, texto};
        return resposta;
    }
    QString entrada(const QString&, const QString&, const QString& padrao) override { return padrao; }
    Resposta modal(QDialog&) override { return Resposta::Cancelar; }

    QStringList textos() const
    {
        QStringList r;
        for (const auto& c : caixas)
            r << c.texto;
        return r;
    }

    QList<CaixaColetada> caixas;
    Resposta resposta = Resposta::Ok;

private:
    ServicoDialogos* anterior_;
};

}  // namespace zenta::teste
