#!/usr/bin/env python3
"""The table of scripts/bench.sh: per measure of bench/obiettivi.txt its
figure, its reference's in the same run, the ratio and the goal, "MANCA" where
the goal is missed, "NON VERIFICATO" where a ratio's pair did not show
(counter verificato=1) that both did the same work; then every other
benchmark run with its time alone.

    bench-tabella.py OBIETTIVI RUN_FOLDER

RUN_FOLDER holds NAME.json (Google Benchmark's --benchmark_out) and NAME.carico
(the machine's load before and after) per benchmark program."""

import json
import os
import re
import sys

OPZIONI = re.compile(r"^(iterations:\d+|repeats:\d+|min_time:[0-9.]+s?|manual_time|real_time|process_time)$")
IN_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def nome_base(nome):
    return "/".join(p for p in nome.split("/") if not OPZIONI.match(p))


def leggi_esecuzioni(percorso):
    """name -> {"ms": time, "contatori": {...}, "errore": text or None};
    the median of repetitions where there are some."""
    with open(percorso, encoding="utf-8") as f:
        dati = json.load(f)
    singole, mediane = {}, {}
    for b in dati.get("benchmarks", []):
        nome = nome_base(b.get("run_name", b["name"]))
        contatori = {
            k: v for k, v in b.items()
            if isinstance(v, (int, float)) and k not in (
                "real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                "threads", "family_index", "per_family_instance_index")
        }
        voce = {
            "ms": b.get("real_time", 0.0) * IN_MS.get(b.get("time_unit", "ns"), 1e-6),
            "contatori": contatori,
            "errore": b.get("error_message") if b.get("error_occurred") else None,
        }
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                mediane[nome] = voce
        elif voce["errore"] or nome not in singole:
            singole.setdefault(nome, voce)
            if voce["errore"]:
                singole[nome] = voce
    singole.update({k: v for k, v in mediane.items() if not singole.get(k, {}).get("errore")})
    return singole


def valore(esecuzioni, misura):
    """(ms, error) of `name[@counter]`; ms None when not run."""
    nome, _, contatore = misura.partition("@")
    e = esecuzioni.get(nome)
    if e is None:
        return None, None
    if e["errore"]:
        return None, e["errore"]
    if not contatore and "mediana_ms" in e["contatori"]:
        contatore = "mediana_ms"
    if contatore:
        if contatore not in e["contatori"]:
            return None, "no counter " + contatore
        return float(e["contatori"][contatore]), None
    return e["ms"], None


def verificato(esecuzioni, misura, riferimento):
    """Whether the pair checked that both did the same work (counter
    "verificato" on either run)."""
    for nome in (misura.partition("@")[0], riferimento.partition("@")[0]):
        if esecuzioni.get(nome, {}).get("contatori", {}).get("verificato") == 1:
            return True
    return False


def obiettivo(testo):
    """("x", n) or ("ms", n)."""
    m = re.fullmatch(r"([0-9.]+)(x|ms|s)", testo)
    if not m:
        raise ValueError("goal not understood: " + testo)
    n = float(m.group(1))
    return ("x", n) if m.group(2) == "x" else ("ms", n * (1000 if m.group(2) == "s" else 1))


def cifra(ms):
    if ms is None:
        return "-"
    return "%.1f s" % (ms / 1000) if ms >= 10000 else "%.3g ms" % ms if ms < 100 else "%.0f ms" % ms


def main():
    righe_obiettivi, cartella = sys.argv[1], sys.argv[2]
    esecuzioni, carichi = {}, {}
    for f in sorted(os.listdir(cartella)):
        nome, est = os.path.splitext(f)
        if est == ".json":
            try:
                esecuzioni[nome] = leggi_esecuzioni(os.path.join(cartella, f))
            except (OSError, ValueError) as e:
                esecuzioni[nome] = {}
                print("%s: no results (%s)" % (nome, e))
        elif est == ".carico":
            with open(os.path.join(cartella, f), encoding="utf-8") as c:
                carichi[nome] = " / ".join(
                    l.split("load average:")[-1].split(",")[0].strip() for l in c if "load average" in l)

    usati = {}
    tabella = []
    mancati = errori = non_verificati = 0
    with open(righe_obiettivi, encoding="utf-8") as f:
        for riga in f:
            riga = riga.split("#", 1)[0].split()
            if not riga:
                continue
            bench, misura, riferimento, goal = riga
            if bench not in esecuzioni:
                continue
            run = esecuzioni[bench]
            usati.setdefault(bench, set()).update(
                {misura.partition("@")[0]} | ({riferimento.partition("@")[0]} if riferimento != "-" else set()))
            ms, err = valore(run, misura)
            rif, err_rif = (None, None) if riferimento == "-" else valore(run, riferimento)
            tipo, n = obiettivo(goal)
            rapporto = ms / rif if ms is not None and rif else None
            esito = ""
            if err or err_rif:
                esito = "ERRORE " + (err or "reference: " + err_rif)
                errori += 1
            elif ms is None or (tipo == "x" and rif is None):
                esito = "not run"
            elif (tipo == "x" and rapporto > n) or (tipo == "ms" and ms > n):
                esito = "MANCA"
                mancati += 1
            if not esito and tipo == "x" and not verificato(run, misura, riferimento):
                # A ratio means nothing unless both were shown to do the same work.
                esito = "NON VERIFICATO"
                non_verificati += 1
            tabella.append((bench, misura, cifra(ms), cifra(rif),
                            "%.2fx" % rapporto if rapporto is not None else "-", goal,
                            carichi.get(bench, "?"), esito))

    intestazione = ("bench", "measure", "figure", "reference", "ratio", "goal", "load", "")
    larghezze = [max(len(str(r[i])) for r in tabella + [intestazione]) for i in range(len(intestazione))]
    for r in [intestazione] + tabella:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, larghezze)).rstrip())

    altri = []
    for bench, run in sorted(esecuzioni.items()):
        for nome, e in sorted(run.items()):
            if nome in usati.get(bench, set()):
                continue
            if e["errore"]:
                errori += 1
            altri.append("  %-24s %-44s %s" % (bench, nome, "ERRORE " + e["errore"] if e["errore"] else cifra(e["ms"])))
    if altri:
        print("\nWithout a goal:")
        print("\n".join(altri))
    print("\n%d measures with a goal, %d missed, %d errors, %d ratios not checked."
          % (len(tabella), mancati, errori, non_verificati))
    return 1 if mancati or errori or non_verificati else 0


if __name__ == "__main__":
    sys.exit(main())
