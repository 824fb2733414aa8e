/*
 * Answers company, state and municipality look-ups from the command line: each handler parses its
 * own arguments, calls the clientes functions and hands plain text to saidaCli. Wrong usage leaves
 * as ErroCli with SaidaUsoErrado and a failed look-up with SaidaFalha, so the exit code tells the
 * two apart. The global session supplies the installation directory from which service addresses
 * are read and, for municipalities, the database connection.
 */
#include "ComandosConsultas.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "OpcoesCli.h"

#include "customers/ConsultasCadastro.h"
#include "data/Erros.h"
#include "data/Sessao.h"

#include <QFile>

namespace zenta {

int comandoConsultaCnpj(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli consulta-cnpj (CNPJ | --texto ARQ) [--marcar]");
    QString cnpj, arquivo;
    bool marcar = false;
    const QStringList& a = linha.argumentos;
    for (int i = 0; i < a.size(); ++i) {
        // A final --texto with no file after it fails the size test, is barred from the CNPJ
        // branch by its dashes and ends as an unexpected argument. A second bare word ends there
        // too, since cnpj is already filled, while a repeated --texto keeps the last file.
        if (a.at(i) == QLatin1String("--marcar"))
            marcar = true;
        else if (a.at(i) == QLatin1String("--texto") && i + 1 < a.size())
            arquivo = a.at(++i);
        else if (!a.at(i).startsWith(QLatin1String("--")) && cnpj.isEmpty())
            cnpj = a.at(i);
        else
            throw ErroCli(QStringLiteral("Argumento inesperado para consulta-cnpj: %1").arg(a.at(i)) + uso, SaidaUsoErrado);
    }
    // Equal emptiness means neither source or both were given, and exactly one is needed: a CNPJ
    // together with --texto gives false == false and is refused.
    if (cnpj.isEmpty() == arquivo.isEmpty())
        throw ErroCli(QStringLiteral("Informe o CNPJ ou --texto ARQ.") + uso, SaidaUsoErrado);
    QString texto;
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw ErroCli(QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString()), SaidaFalha);
        texto = QString::fromUtf8(f.readAll());
    } else {
        const clientes::RespostaCnpj r =
            clientes::consultaCnpj(clientes::leEnderecosConsulta(Sessao::global().diretorioInstalacao()), cnpj);
        if (!r.ok)
            throw ErroCli(r.mensagem, SaidaFalha);
        texto = r.texto;
    }
    // Both sources meet here as raw text, so a saved proof goes through the same extraction as a
    // live answer.
    const QStringList valores = clientes::preencheCampos(texto);
    QStringList linhas;
    if (marcar) {
        const clientes::DadosMarcados d = clientes::marcaNoCliente(valores);
        for (const auto& [nome, valor] : {std::pair{"CGC", &d.cgc}, std::pair{"NOME", &d.nome}, std::pair{"ENDERECO", &d.endereco},
                                          std::pair{"NUMERO", &d.numero}, std::pair{"COMPLEMENTO", &d.complemento},
                                          std::pair{"BAIRRO", &d.bairro}, std::pair{"COD_CEPEND", &d.cep},
                                          std::pair{"CIDADE", &d.cidade}, std::pair{"ESTADO", &d.estado}})
            linhas << QLatin1String(nome) + QStringLiteral(": ") + *valor;
    } else {
        const QList<clientes::CampoComprovante>& campos = clientes::camposComprovante();
        // value(i) gives an empty string past the end of the list, so a short result still prints
        // every label. The pairing is by position: valores must keep the order of
        // camposComprovante.
        for (int i = 0; i < campos.size(); ++i)
            linhas << QString::fromUtf8(campos.at(i).dica) + QStringLiteral(": ") + valores.value(i);
    }
    saidaCli(linhas.join(QLatin1Char('\n')));
    return SaidaSucesso;
}

int comandoSintegra(const LinhaComando& linha)
{
    if (linha.argumentos.size() != 1)
        throw ErroCli(QStringLiteral("Informe a UF.\nUso: zenta32-cli sintegra UF"), SaidaUsoErrado);
    const QString uf = linha.argumentos.first();
    if (!clientes::UnidadesFederacao.contains(uf))
        throw ErroCli(QStringLiteral("UF desconhecida: %1").arg(uf), SaidaFalha);
    const auto url = clientes::enderecoSintegra(clientes::leEnderecosConsulta(Sessao::global().diretorioInstalacao()), uf);
    if (!url)
        throw ErroCli(QStringLiteral("Endereço da consulta do Sintegra não configurado para a UF: ") + uf, SaidaFalha);
    saidaCli(url->toString());
    return SaidaSucesso;
}

int comandoMunicipio(const LinhaComando& linha)
{
    const QString uso = QStringLiteral("\nUso: zenta32-cli --empresa CODIGO municipio --cidade T --uf UF");
    const auto v = leOpcoesCli(linha, {QStringLiteral("--cidade"), QStringLiteral("--uf")},
                               {QStringLiteral("--cidade"), QStringLiteral("--uf")}, uso);
    try {
        const QString codigo = clientes::LocalizaMunicipio(*Sessao::global().conexao(), v.value(QStringLiteral("--cidade")),
                                                           v.value(QStringLiteral("--uf")));
        // A municipality that isn't found prints nothing and raises no error; the exit code alone
        // reports it.
        if (codigo.isEmpty())
            return SaidaFalha;
        saidaCli(codigo);
        return SaidaSucesso;
    } catch (const ErroBanco& e) {
        throw ErroCli(e.mensagem(), SaidaFalha);
    }
}

}  // namespace zenta
