#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes names.dat: the Czech civil name-day calendar, one line per day of a
leap year (line 0 = 1 January, line 59 = 29 February, line 365 = 31 December),
Windows-1250, CR LF after every line. Run it from any folder; it writes beside
itself."""

import pathlib

MONTHS = [
    # January
    ["Nový rok", "Karina", "Radmila", "Diana", "Dalimil", "Tři králové", "Vilma",
     "Čestmír", "Vladan", "Břetislav", "Bohdana", "Pravoslav", "Edita", "Radovan",
     "Alice", "Ctirad", "Drahoslav", "Vladislav", "Doubravka", "Ilona", "Běla",
     "Slavomír", "Zdeněk", "Milena", "Miloš", "Zora", "Ingrid", "Otýlie",
     "Zdislava", "Robin", "Marika"],
    # February (29 days: the leap day is in the file every year)
    ["Hynek", "Nela", "Blažej", "Jarmila", "Dobromila", "Vanda", "Veronika",
     "Milada", "Apolena", "Mojmír", "Božena", "Slavěna", "Věnceslav", "Valentýn",
     "Jiřina", "Ljuba", "Miloslava", "Gizela", "Patrik", "Oldřich", "Lenka",
     "Petr", "Svatopluk", "Matěj", "Liliana", "Dorota", "Alexandr", "Lumír",
     "Horymír"],
    # March
    ["Bedřich", "Anežka", "Kamil", "Stela", "Kazimír", "Miroslav", "Tomáš",
     "Gabriela", "Františka", "Viktorie", "Anděla", "Řehoř", "Růžena",
     "Rút a Matylda", "Ida", "Elena a Herbert", "Vlastimil", "Eduard", "Josef",
     "Světlana", "Radek", "Leona", "Ivona", "Gabriel", "Marián", "Emanuel", "Dita",
     "Soňa", "Taťána", "Arnošt", "Kvido"],
    # April
    ["Hugo", "Erika", "Richard", "Ivana", "Miroslava", "Vendula",
     "Heřman a Hermína", "Ema", "Dušan", "Darja", "Izabela", "Julius", "Aleš",
     "Vincenc", "Anastázie", "Irena", "Rudolf", "Valérie", "Rostislav", "Marcela",
     "Alexandra", "Evženie", "Vojtěch", "Jiří", "Marek", "Oto", "Jaroslav",
     "Vlastislav", "Robert", "Blahoslav"],
    # May
    ["Svátek práce", "Zikmund", "Alexej", "Květoslav", "Klaudie", "Radoslav",
     "Stanislav", "Den vítězství", "Ctibor", "Blažena", "Svatava", "Pankrác",
     "Servác", "Bonifác", "Žofie", "Přemysl", "Aneta", "Nataša", "Ivo", "Zbyšek",
     "Monika", "Emil", "Vladimír", "Jana", "Viola", "Filip", "Valdemar", "Vilém",
     "Maxmilián", "Ferdinand", "Kamila"],
    # June
    ["Laura", "Jarmil", "Tamara", "Dalibor", "Dobroslav", "Norbert",
     "Iveta a Slavoj", "Medard", "Stanislava", "Gita", "Bruno", "Antonie",
     "Antonín", "Roland", "Vít", "Zbyněk", "Adolf", "Milan", "Leoš", "Květa",
     "Alois", "Pavla", "Zdeňka", "Jan", "Ivan", "Adriana", "Ladislav", "Lubomír",
     "Petr a Pavel", "Šárka"],
    # July
    ["Jaroslava", "Patricie", "Radomír", "Prokop", "Cyril a Metoděj",
     "Mistr Jan Hus", "Bohuslava", "Nora", "Drahoslava", "Libuše a Amálie", "Olga",
     "Bořek", "Markéta", "Karolína", "Jindřich", "Luboš", "Martina", "Drahomíra",
     "Čeněk", "Ilja", "Vítězslav", "Magdaléna", "Libor", "Kristýna", "Jakub",
     "Anna", "Věroslav", "Viktor", "Marta", "Bořivoj", "Ignác"],
    # August
    ["Oskar", "Gustav", "Miluše", "Dominik", "Kristián", "Oldřiška", "Lada",
     "Soběslav", "Roman", "Vavřinec", "Zuzana", "Klára", "Alena", "Alan", "Hana",
     "Jáchym", "Petra", "Helena", "Ludvík", "Bernard", "Johana", "Bohuslav",
     "Sandra", "Bartoloměj", "Radim", "Luděk", "Otakar", "Augustýn", "Evelína",
     "Vladěna", "Pavlína"],
    # September
    ["Linda a Samuel", "Adéla", "Bronislav", "Jindřiška", "Boris", "Boleslav",
     "Regína", "Mariana", "Daniela", "Irma", "Denisa", "Marie", "Lubor", "Radka",
     "Jolana", "Ludmila", "Naděžda", "Kryštof", "Zita", "Oleg", "Matouš", "Darina",
     "Berta", "Jaromír", "Zlata", "Andrea", "Jonáš", "Václav", "Michal",
     "Jeroným"],
    # October
    ["Igor", "Olivie a Oliver", "Bohumil", "František", "Eliška", "Hanuš",
     "Justýna", "Věra", "Štefan a Sára", "Marina", "Andrej", "Marcel", "Renáta",
     "Agáta", "Tereza", "Havel", "Hedvika", "Lukáš", "Michaela", "Vendelín",
     "Brigita", "Sabina", "Teodor", "Nina", "Beáta", "Erik", "Šarlota a Zoe",
     "Den vzniku samostatného československého státu", "Silvie", "Tadeáš",
     "Štěpánka"],
    # November
    ["Felix", "Památka zesnulých", "Hubert", "Karel", "Miriam", "Liběna",
     "Saskie", "Bohumír", "Bohdan", "Evžen", "Martin", "Benedikt", "Tibor", "Sáva",
     "Leopold", "Otmar", "Mahulena", "Romana", "Alžběta", "Nikola", "Albert",
     "Cecílie", "Klement", "Emílie", "Kateřina", "Artur", "Xenie", "René", "Zina",
     "Ondřej"],
    # December
    ["Iva", "Blanka", "Svatoslav", "Barbora", "Jitka", "Mikuláš",
     "Ambrož a Benjamín", "Květoslava", "Vratislav", "Julie", "Dana", "Simona",
     "Lucie", "Lýdie", "Radana a Radan", "Albína", "Daniel", "Miloslav", "Ester",
     "Dagmar", "Natálie", "Šimon", "Vlasta", "Adam a Eva", "Boží hod vánoční",
     "Štěpán", "Žaneta", "Bohumila", "Judita", "David", "Silvestr"],
]

LEAP_MONTH_LENGTHS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def main():
    for number, (names, length) in enumerate(zip(MONTHS, LEAP_MONTH_LENGTHS), 1):
        if len(names) != length:
            raise SystemExit(f"month {number}: {len(names)} names, {length} days")
    lines = [name for month in MONTHS for name in month]
    data = "".join(line + "\r\n" for line in lines).encode("cp1250")
    (pathlib.Path(__file__).resolve().parent / "names.dat").write_bytes(data)


if __name__ == "__main__":
    main()
