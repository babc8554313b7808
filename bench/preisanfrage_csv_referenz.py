#!/usr/bin/env python3
"""The reference of bench_preisanfrage: Python's csv module writing the rows
of BM_PreisanfrageCsv (the same articles, the header, ';' and CR LF, fields
quoted where needed, numbers with a decimal comma), UTF-8 with a BOM, into
memory. Prints min and median of nine runs per size, in milliseconds.
Run pinned to one core: taskset -c 7 python3 bench/preisanfrage_csv_referenz.py"""
import csv
import io
import statistics
import timeit


def artikel(n):
    zeilen = []
    for i in range(1, n + 1):
        if i % 7 == 0:
            name = "Kehlblech Titanzink; Zuschnitt %d mm" % (250 + i % 300)
        elif i % 11 == 0:
            name = 'Firstziegel "Biber" Nr. %d' % i
        else:
            name = "Tondachziegel Größe %d, naturrot engobiert" % (i % 40)
        zeilen.append(("TZ-%d" % (40000 + i), name, i * 1.75 + (i % 3) * 0.0005,
                       "Stk" if i % 2 else "m²", 1 if i % 5 else 100))
    return zeilen


def schreibe(zeilen):
    puffer = io.StringIO()
    w = csv.writer(puffer, delimiter=";", lineterminator="\r\n")
    w.writerow(["Pos", "Artikelnummer", "Bezeichnung", "Menge", "Einheit", "Preiseinheit", "Ihr Preis je PE"])
    for pos, (nummer, name, menge, einheit, basis) in enumerate(zeilen, 1):
        w.writerow([pos, nummer, name, ("%.3f" % menge).replace(".", ","), einheit, "%.0f" % basis, ""])
    return puffer.getvalue().encode("utf-8-sig")


for n in (1000, 10000, 100000):
    zeilen = artikel(n)
    laeufe = max(1, 20000 // n)
    zeiten = [t / laeufe * 1000 for t in timeit.repeat(lambda: schreibe(zeilen), number=laeufe, repeat=9)]
    print("csv-Modul %6d Artikel: min %.2f ms, Median %.2f ms" % (n, min(zeiten), statistics.median(zeiten)))
