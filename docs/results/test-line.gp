# Written by results report.
set terminal svg size 900,520 dynamic font 'sans,10'
set output 'test-line.svg'
set datafile missing 'nan'
set grid ytics
set title 'Flat photos: cards read positive against the test line''s strength'
set xlabel 'share of the ink'
set ylabel 'percent of the cards located'
set yrange [-5:105]
set logscale x
set xrange [0.02:1.2]
set key bottom right
plot 'test-line.dat' index 0 using 1:2 with linespoints lc 1 dt 1 pt 7 ps 0.5 title 'gold-green 1920x1080', 'test-line.dat' index 1 using 1:2 with linespoints lc 1 dt 2 pt 7 ps 0.5 title 'gold-green 4032x3024', 'test-line.dat' index 2 using 1:2 with linespoints lc 2 dt 1 pt 7 ps 0.5 title 'gold-yellow 1920x1080', 'test-line.dat' index 3 using 1:2 with linespoints lc 2 dt 2 pt 7 ps 0.5 title 'gold-yellow 4032x3024', 'test-line.dat' index 4 using 1:2 with linespoints lc 3 dt 1 pt 7 ps 0.5 title 'gold-blue 1920x1080', 'test-line.dat' index 5 using 1:2 with linespoints lc 3 dt 2 pt 7 ps 0.5 title 'gold-blue 4032x3024'
